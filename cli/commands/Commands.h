#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands/Exchange.h"
#include "cli/commands/ExitStatus.h"
#include "cli/console/SecretText.h"
#include "cli/options/ConfigInput.h"
#include "cli/output/OutputFormat.h"
#include "locator/Locator.h"
#include "net/DatagramEndpoint.h"
#include "protocol/DeviceRecord.h"

// The two commands of `fernwick`, run on the exchanges of the Locator.
namespace fernwick {

// Why an exchange got no answer, told on stderr beside a command's output,
// which it leaves as it is. `lost` is the number of datagrams that came in
// during the exchange but were lost unread (DatagramEndpoint::LostDatagrams).
class Explanation {
  public:
    virtual ~Explanation() = default;
    // A search found nothing, not even an incompatible device.
    virtual void EmptySearch(std::uint64_t lost, std::ostream& err) = 0;
    // The device with `mac` did not say that it took its configuration;
    // `last` is its last answer, None or Negotiating.
    virtual void NoAnswer(const MacAddress& mac, ConfigureAnswer last, std::uint64_t lost,
                          std::ostream& err) = 0;
};

// --quiet: nothing is explained.
class NoExplanation final : public Explanation {
  public:
    void EmptySearch(std::uint64_t, std::ostream&) override {}
    void NoAnswer(const MacAddress&, ConfigureAnswer, std::uint64_t, std::ostream&) override {}
};

// How a command reports: what it found or did on `out` in `format`; its
// refusals and the explanations on `err`. `columns`: those of the terminal
// that `out` is, which a table fits (see SearchTable) and for which a CSV
// list escapes its texts (see DeviceCsv); none for a file or a pipe.
struct Report {
    OutputFormat format = OutputFormat::Transcript;
    Explanation& explanation;
    std::ostream& out;
    std::ostream& err;
    std::optional<std::size_t> columns = std::nullopt;
};

// One search exchange on `socket`. With the transcript format, the transcript
// goes to `out` as it grows; else only SearchTable or SearchJson of what it
// found, once it ends.
ExitStatus RunSearch(DatagramEndpoint& socket, const TickPace& pace, const Report& report);

// Reads the password into the buffer it is given, as typed into the
// configuration dialog's password field; or the usage error that says why
// there is none.
using PasswordReader = std::function<std::optional<std::string>(SecretText&)>;

// Checks `options`, reads the password with `readPassword` (which checks it
// too), all before anything is sent; then searches, picks the device with
// `mac`, types `options` and the password into the configuration dialog on
// its search answer and runs the configuration exchange. Both transcripts go
// to the report's `out`, or with the JSON format only ConfigureJson once the
// configuration ends (there is no table of it); a refusal goes to `err`
// (EXIT_USAGE: the configuration is not sent). A MAC that did not answer, or
// answered as an incompatible device, is refused the same way, and so is a
// text of the device's own that the dialog refuses. When the device refuses
// a configuration whose user name was empty, `err` says so. The password is
// held in one SecretText, wiped when the configuration ends and on every way
// out.
ExitStatus RunConfigure(DatagramEndpoint& socket, const TickPace& pace, const MacAddress& mac,
                        std::vector<FieldInput> options, const PasswordReader& readPassword,
                        const Report& report);

}  // namespace fernwick
