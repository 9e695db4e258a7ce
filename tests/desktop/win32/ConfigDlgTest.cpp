/*
 * Drives the configuration dialog inside its own modal loop and checks what it shows, which
 * characters it lets in and what OK or Cancel leaves in the device entry. A test fills m_entry,
 * queues its steps and then opens the dialog; the steps act while DoModal runs, and m_entry is
 * read once it has returned. A refused OK opens a message box in a nested loop, so that click
 * returns only after another queued step has answered the box. The code page in use outlives a
 * dialog, so the test that changes it also puts it back.
 */
#include "desktop/win32/windows/ConfigDlg.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>

#include "WindowTestSupport.h"
#include "desktop/templates/ResourceIds.h"
#include "dialogs/ConfigFields.h"
#include "protocol/Checksum.h"
#include "protocol/RecordLayout.h"
#include "protocol/TextCodePage.h"
#include "support/ConfigDialogCases.h"

namespace fernwick {
namespace {

using test::Click;
using test::CONFIGURATION;
using test::FoundDevice;

std::uint32_t Address(HWND dialog, int id) {
    DWORD address = 0;
    SendDlgItemMessageW(dialog, id, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// The whole text of the field is selected.
bool AllSelected(HWND field) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // An empty field passes too, with start, end and length all 0; the refused empty Modbus port
    // below relies on that.
    return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(field));
}

// Gives each test a fresh dialog on the entry from FoundDevice. Steps must be queued before Run,
// which blocks until the dialog has closed.
class ConfigDlgTest : public testing::Test {
  protected:
    ConfigDlgTest() { dialog.m_entry = FoundDevice(); }

    // Returns the dialog's own result, and fails the test if a queued step did not get its turn.
    INT_PTR Run() {
        INT_PTR result = 0;
        EXPECT_TRUE(steps.Run([&] { result = dialog.DoModal(); }));
        return result;
    }

    CConfigDlg dialog;
    test::DialogScript steps;
};

TEST_F(ConfigDlgTest, OpensWithTheRecordsValuesAndEmptyCredentials) {
    steps.On(CONFIGURATION, [](HWND d) {
        EXPECT_EQ(test::Read(d, IDC_LOCATION), "Hall A");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_LOCATION));
        EXPECT_TRUE(AllSelected(GetDlgItem(d, IDC_LOCATION)));
        EXPECT_TRUE(Checked(d, IDC_USE_DHCP));
        EXPECT_FALSE(Checked(d, IDC_USE_NETBIOS));
        EXPECT_EQ(Address(d, IDC_IP_ADDRESS), 0x0A000001U);
        EXPECT_EQ(Address(d, IDC_SUBNET_MASK), 0xFFFF0000U);
        EXPECT_EQ(Address(d, IDC_GATEWAY), 0x0A4D0001U);
        EXPECT_EQ(Address(d, IDC_DNS), 0x08080808U);
        EXPECT_EQ(test::Read(d, IDC_HTTP_PORT), "8080");
        EXPECT_EQ(test::Read(d, IDC_MODBUS_PORT), "502");
        EXPECT_EQ(test::Read(d, IDC_NETBIOS_NAME), "GW-A");  // upper-case fields
        EXPECT_EQ(test::Read(d, IDC_DOMAIN_NAME), "PLANT.LAN");
        EXPECT_EQ(test::Read(d, IDC_USERNAME), "");  // whatever the record's user_name
        EXPECT_EQ(test::Read(d, IDC_PASSWORD), "");
        EXPECT_TRUE((test::StyleOf(GetDlgItem(d, IDC_PASSWORD)) & ES_PASSWORD) != 0);
        EXPECT_TRUE((test::StyleOf(GetDlgItem(d, IDC_HTTP_PORT)) & ES_NUMBER) != 0);
        Click(d, IDCANCEL);
    });
    // Cancel has to leave the entry equal to the one the dialog was opened with.
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(dialog.m_entry, FoundDevice());
}

struct TypingCase {
    int id;
    std::wstring typed;
    std::string kept;  // Windows-1252
};

// Types each text over a field and reads back what got through. The limits cut at the end:
// "gateway-a-hall-b" has 16 characters, so its last letter is dropped at 15, while
// "plant.example.x" has exactly 15 and stays whole. In a port field only the digits of "8a0-8 "
// survive, giving 808.
TEST_F(ConfigDlgTest, FieldsTakeWhatTheirLimitsStylesAndTheCodePageLetThrough) {
    const std::wstring forty(40, L'x');
    // One expected text is written as two literals because "\x80e" would be read as a single,
    // longer hexadecimal escape.
    const TypingCase cases[] = {
        {IDC_LOCATION, forty, std::string(39, 'x')},
        {IDC_NETBIOS_NAME, L"gateway-a-hall-b", "GATEWAY-A-HALL-"},
        {IDC_DOMAIN_NAME, L"plant.example.x", "PLANT.EXAMPLE.X"},
        {IDC_USERNAME, forty, std::string(32, 'x')},
        {IDC_PASSWORD, forty, std::string(32, 'x')},
        {IDC_HTTP_PORT, L"8a0-8 ", "808"},
        {IDC_MODBUS_PORT, L"1502", "1502"},
        // No Windows-1252 byte, no entry: a CJK letter, a surrogate pair.
        {IDC_LOCATION, L"K\u00E4\u4E2Ds\u20ACe\U0001F600",
         "K\xE4s\x80"
         "e"},
        {IDC_NETBIOS_NAME, L"\u00E4\u00FF\u0161", "\xC4\x9F\x8A"},  // their capitals
        {IDC_DOMAIN_NAME, L"\u00B5m\u00DF", "\xB5M\xDF"},           // none in Windows-1252: kept
        {IDC_NETBIOS_NAME, L"\u0192x", "\x83X"},  // the system's capital of it has no byte
    };
    steps.On(CONFIGURATION, [&](HWND d) {
        for (const TypingCase& c : cases) {
            const HWND field = GetDlgItem(d, c.id);
            // Moves the focus through the dialog manager, as the Tab key would, rather than
            // setting it behind the dialog's back.
            SendMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
            // Some fields appear in several rows, so everything is selected first and the typing
            // replaces what the earlier row left there.
            SendMessageW(field, EM_SETSEL, 0, -1);
            test::Type(field, c.typed);
            EXPECT_EQ(test::Read(d, c.id), c.kept) << c.id;
        }
        Click(d, IDCANCEL);
    });
    Run();
}

// Puts `text` on the clipboard, as another program's copy would.
void Copy(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    // Drops the earlier contents and makes the window that opened the clipboard its owner; this
    // has to come before new data is set.
    EmptyClipboard();
    // CF_UNICODETEXT data ends with a null character, hence the one extra in both the allocation
    // and the copy. The clipboard takes movable memory.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

TEST_F(ConfigDlgTest, APasteWithACharacterWithoutAWindows1252ByteIsRefusedWhole) {
    steps.On(CONFIGURATION, [](HWND d) {
        const HWND location = GetDlgItem(d, IDC_LOCATION);
        SendMessageW(location, EM_SETSEL, 0, -1);
        Copy(d, L"Gr\u00FCn \u4E2D");
        SendMessageW(location, WM_PASTE, 0, 0);
        // One letter without a byte refuses the whole paste, even the part before it that would
        // fit. The selection must survive as well, since the next paste replaces the entire text
        // without selecting it again.
        EXPECT_EQ(test::Read(d, IDC_LOCATION), "Hall A");
        Copy(d, L"Gr\u00FCn \u20AC");
        SendMessageW(location, WM_PASTE, 0, 0);
        EXPECT_EQ(test::Read(d, IDC_LOCATION), "Gr\xFCn \x80");
        // An upper-case field takes the first line, in capitals where the
        // code page has them, within its limit.
        const HWND netbios = GetDlgItem(d, IDC_NETBIOS_NAME);
        // Selects "-A" of "GW-A", so "GW" stays and 13 of the 15 characters are free. The paste is
        // cut to "-\x83\xDCN-GATEWAY-", which is exactly 13.
        SendMessageW(netbios, EM_SETSEL, 2, 4);
        Copy(d, L"-\u0192\u00FCn-gateway-hall-b\r\nsecond line");
        SendMessageW(netbios, WM_PASTE, 0, 0);
        EXPECT_EQ(test::Read(d, IDC_NETBIOS_NAME), "GW-\x83\xDCN-GATEWAY-");
        // The paste counts as one edit despite the capitals and the cut, so a single undo brings
        // the old name back.
        SendMessageW(netbios, EM_UNDO, 0, 0);
        EXPECT_EQ(test::Read(d, IDC_NETBIOS_NAME), "GW-A");
        Click(d, IDCANCEL);
    });
    Run();
}

// Bytes as hexadecimal text, so that a failure shows which byte went wrong.
std::string HexOf(std::string_view bytes) {
    return test::Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Every byte a device may send in a text field goes back from OK as it
// came, however the system would upper-case it, unless the user edited the
// field: in the upper-case fields as the dialogs' one rule upper-cases it,
// which gives no letter a capital the code page lacks.
TEST(ConfigDlgBytes, EveryByteTheUserDidNotEditGoesBackAsTheDeviceSentIt) {
    // The 255 values from 0x01 to 0xFF make 17 full chunks of 15, so the limit cuts none of them.
    // Zero is left out because it would end the text.
    constexpr int CHUNK = 15;  // the NetBios and domain names' limit
    for (int first = 0x01; first <= 0xFF; first += CHUNK) {
        std::string bytes;
        for (int byte = first; byte < first + CHUNK && byte <= 0xFF; ++byte) {
            bytes += static_cast<char>(byte);
        }
        CConfigDlg dialog;
        dialog.m_entry = FoundDevice();
        dialog.m_entry.m_record.set_location(bytes);
        dialog.m_entry.m_record.set_netbios_name(bytes);
        dialog.m_entry.m_record.set_domain_name(bytes);
        test::DialogScript steps;
        // OK is pressed with no field touched, so a difference found below comes from the dialog's
        // own conversion to text and back.
        steps.On(CONFIGURATION, [](HWND d) { Click(d, IDOK); });
        INT_PTR result = 0;
        EXPECT_TRUE(steps.Run([&] { result = dialog.DoModal(); }));
        ASSERT_EQ(result, IDOK) << first;
        const DeviceRecord& sent = dialog.m_entry.m_record;
        EXPECT_EQ(HexOf(sent.location()), HexOf(bytes)) << first;
        // The expected capitals come from the dialogs' shared rule, not from the system's. The
        // location is no upper-case field and is compared with the bytes as they were.
        const std::string upper = AsEntered(ConfigField::NetBiosName, bytes);
        EXPECT_EQ(HexOf(sent.netbios_name()), HexOf(upper)) << first;
        EXPECT_EQ(HexOf(sent.domain_name()), HexOf(upper)) << first;
    }
}

// A Cyrillic plant's device under code page 1251: its text is shown in its
// letters, Cyrillic is typed and upper-cased by 1251's pairs, a letter 1251
// lacks cannot be typed, and OK writes 1251 bytes, the password's too.
TEST(ConfigDlgCodePage, ShowsAndTakesTheLettersOfTheCodePageInUse) {
    // Must be set before the dialog opens, since the record's bytes are turned into letters when
    // it is shown.
    UseTextCodePage(*CodePage::Find(1251));
    CConfigDlg dialog;
    dialog.m_entry = FoundDevice();
    dialog.m_entry.m_record.set_location("\xD6\xE5\xF5 1");  // Цех 1
    dialog.m_entry.m_record.set_domain_name("\x98\xE6");     // undefined in 1251, ж
    std::wstring shown;
    test::DialogScript steps;
    steps.On(CONFIGURATION, [&](HWND d) {
        wchar_t text[64] = {};
        GetDlgItemTextW(d, IDC_LOCATION, text, 64);
        shown = text;
        const HWND location = GetDlgItem(d, IDC_LOCATION);
        SendMessageW(location, EM_SETSEL, 0, -1);
        test::Type(location, L"\u0426\u0435\u0445 \u00FC2");  // Цех ü2: ü has no byte
        const HWND netbios = GetDlgItem(d, IDC_NETBIOS_NAME);
        SendMessageW(netbios, EM_SETSEL, 0, -1);
        test::Type(netbios, L"\u0448\u043B\u044E\u0437-\u0451");  // шлюз-ё
        test::SetControlText(d, IDC_PASSWORD, L"\u043F\u0430\u0440\u043E\u043B\u044C");
        Click(d, IDOK);
    });
    INT_PTR result = 0;
    EXPECT_TRUE(steps.Run([&] { result = dialog.DoModal(); }));
    // Put back before the first ASSERT, which could otherwise leave the test early with 1251 still
    // in use for the tests that follow.
    UseTextCodePage(CodePage::Western());
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(shown, L"\u0426\u0435\u0445 1");
    EXPECT_EQ(HexOf(dialog.m_entry.m_record.location()), HexOf("\xD6\xE5\xF5 2"));
    EXPECT_EQ(HexOf(dialog.m_entry.m_record.netbios_name()), HexOf("\xD8\xCB\xDE\xC7-\xA8"));
    // An upper-case field is converted even when untouched: E6 goes out as its capital C6, while
    // 98, which has no letter in 1251, stays as it is.
    EXPECT_EQ(HexOf(dialog.m_entry.m_record.domain_name()), HexOf("\x98\xC6"));  // not edited
    EXPECT_EQ(HexOf(dialog.m_entry.m_strPassword), HexOf("\xEF\xE0\xF0\xEE\xEB\xFC"));
}

struct RefusedStep {
    int id;  // the field the message is about
    std::wstring message;
    std::wstring mended;  // what the user then puts there
};

// Five fields are wrong at once, each just past its rule: 16 characters where 15 fit, 33 for 32,
// 40 for 39, an empty port and 65536. Each OK must report only the first one left, so the rows
// have to stand in the order in which the dialog checks its fields.
TEST_F(ConfigDlgTest, EachFailedOkShowsOneMessageInDataExchangeOrder) {
    const RefusedStep refusals[] = {
        {IDC_NETBIOS_NAME, L"Please enter no more than 15 characters.", L"GW-A"},
        {IDC_USERNAME, L"Please enter no more than 32 characters.", L"admin"},
        {IDC_LOCATION, L"Please enter no more than 39 characters.", L"Hall B"},
        {IDC_MODBUS_PORT, L"Please enter a positive integer.", L"502"},
        {IDC_HTTP_PORT, L"Please enter an integer between 0 and 65535.", L"80"},
    };
    std::vector<std::wstring> messages;
    std::vector<std::wstring> captions;
    std::vector<bool> warned;
    steps.On(CONFIGURATION, [&](HWND d) {
        // Program-set texts pass the typing limits, as a device's full-width text does.
        test::SetControlText(d, IDC_LOCATION, std::wstring(40, L'L'));
        test::SetControlText(d, IDC_NETBIOS_NAME, std::wstring(16, L'N'));
        test::SetControlText(d, IDC_USERNAME, std::wstring(33, L'u'));
        test::SetControlText(d, IDC_HTTP_PORT, L"65536");
        test::SetControlText(d, IDC_MODBUS_PORT, L"");
        EXPECT_EQ(test::Read(d, IDC_LOCATION).size(), 40U);
        // Taken before the first OK, so that the loop can show that a refused OK writes nothing
        // into the entry, not even the fields that were valid.
        const DeviceEntry before = dialog.m_entry;
        for (const RefusedStep& r : refusals) {
            const std::size_t shown = messages.size();
            Click(d, IDOK);  // the message box's step answers it
            // A second box for the same click would use up another queued step and raise the count
            // by two.
            ASSERT_EQ(messages.size(), shown + 1) << r.id;
            EXPECT_EQ(messages.back(), r.message);
            EXPECT_TRUE(IsWindowVisible(d));
            EXPECT_EQ(GetFocus(), GetDlgItem(d, r.id)) << r.id;
            EXPECT_TRUE(AllSelected(GetDlgItem(d, r.id))) << r.id;
            EXPECT_EQ(dialog.m_entry, before);
            // Mending just this field lets the next OK get as far as the next row's field.
            test::SetControlText(d, r.id, r.mended);
        }
        Click(d, IDOK);
    });
    // Queues one answering step for each expected refusal. They run in the message box's loop
    // while the click on OK above is still waiting to return.
    for (std::size_t i = 0; i < std::size(refusals); ++i) {
        steps.On(test::MessageBoxCaption(), [&](HWND box) {
            messages.push_back(test::MessageText(box));
            captions.push_back(test::TextOf(box));
            bool icon = false;
            for (HWND child = GetWindow(box, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                // LoadIcon gives the same shared handle for a system icon each time, so comparing
                // handles is enough to find the warning sign among the box's children.
                icon = icon || SendMessageW(child, STM_GETICON, 0, 0) ==
                                   reinterpret_cast<LRESULT>(LoadIconA(nullptr, IDI_EXCLAMATION));
            }
            warned.push_back(icon);
            Click(box, IDOK);
        });
    }
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(dialog.m_entry.m_record.location(), "Hall B");
    EXPECT_EQ(captions, std::vector<std::wstring>(std::size(refusals), test::MessageBoxCaption()));
    EXPECT_EQ(warned, std::vector<bool>(std::size(refusals), true));
}

// An input method's result or an assistive tool's WM_SETTEXT passes the
// typing rules: OK refuses it rather than send a stand-in.
TEST_F(ConfigDlgTest, OkRefusesACharacterWithoutAByteWhereverItCameFrom) {
    // One plain field and the password field, which must refuse such a character just the same.
    const int fields[] = {IDC_LOCATION, IDC_PASSWORD};
    std::vector<std::wstring> messages;
    steps.On(CONFIGURATION, [&](HWND d) {
        const DeviceEntry before = dialog.m_entry;
        for (const int id : fields) {
            test::SetControlText(d, id, L"Hall \u2192 B");  // →
            const std::size_t shown = messages.size();
            Click(d, IDOK);
            ASSERT_EQ(messages.size(), shown + 1) << id;
            EXPECT_EQ(GetFocus(), GetDlgItem(d, id)) << id;
            EXPECT_TRUE(AllSelected(GetDlgItem(d, id))) << id;
            EXPECT_EQ(dialog.m_entry, before);
            // Without this the field would still hold the arrow, and the next OK could stop here
            // again instead of at the next field.
            test::SetControlText(d, id, L"Hall B");
        }
        Click(d, IDCANCEL);
    });
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        steps.On(test::MessageBoxCaption(), [&](HWND box) {
            messages.push_back(test::MessageText(box));
            Click(box, IDOK);
        });
    }
    EXPECT_EQ(Run(), IDCANCEL);
    const std::string refusal = OutsideCodePageMessage();
    // Widening character by character works for plain ASCII text, so the refusal has to stay ASCII
    // for this comparison.
    EXPECT_EQ(messages, std::vector<std::wstring>(std::size(fields),
                                                  std::wstring(refusal.begin(), refusal.end())));
}

TEST_F(ConfigDlgTest, OkWritesTheEditsIntoTheRecordAndKeepsTheRest) {
    steps.On(CONFIGURATION, [](HWND d) {
        // A click flips the box. The record starts with DHCP on and NetBIOS off, so these two
        // clicks turn both settings round.
        Click(d, IDC_USE_DHCP);
        Click(d, IDC_USE_NETBIOS);
        SendDlgItemMessageW(d, IDC_IP_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 10));
        SendDlgItemMessageW(d, IDC_DNS, IPM_CLEARADDRESS, 0, 0);  // empty numbers count as 0
        test::SetControlText(d, IDC_LOCATION, L"Lab");
        // The two ports take the ends of the allowed range, 0 here and 65535 below.
        test::SetControlText(d, IDC_HTTP_PORT, L"0");
        test::SetControlText(d, IDC_MODBUS_PORT, L"65535");
        test::SetControlText(d, IDC_USERNAME, L"service");
        test::SetControlText(d, IDC_PASSWORD, L"hall-b");
        Click(d, IDOK);
    });
    ASSERT_EQ(Run(), IDOK);
    test::ExpectEditsWritten(dialog.m_entry);
    EXPECT_EQ(dialog.m_entry.m_record.dns(), 0U);
}

TEST_F(ConfigDlgTest, ThePasswordIsLeftNowhereInTheDialog) {
    // Both start with values the checks at the end reject, so a step that did not read them cannot
    // pass.
    std::string fieldAtEnd = "not read";
    bool undoAtEnd = true;
    steps.On(CONFIGURATION, [&](HWND d) {
        test::SetControlText(d, IDC_USERNAME, L"service");
        const HWND password = GetDlgItem(d, IDC_PASSWORD);
        SetFocus(password);
        // Typed rather than set, because WM_SETTEXT resets an edit control's undo state and the
        // undo check below would then prove nothing.
        test::Type(password, L"hall-b");
        Click(d, IDOK);
        // The run has ended; the window is still there until the modal loop
        // returns.
        fieldAtEnd = test::Read(d, IDC_PASSWORD);
        undoAtEnd = SendMessageW(password, EM_CANUNDO, 0, 0) != 0;
    });
    ASSERT_EQ(Run(), IDOK);
    EXPECT_EQ(fieldAtEnd, "");
    EXPECT_FALSE(undoAtEnd);
    ASSERT_EQ(dialog.m_entry.m_strPassword, "hall-b");

    // Closing with OK clears the field but leaves the password in the entry for the caller, who
    // wipes it with this call.
    dialog.ForgetPassword();
    EXPECT_EQ(dialog.m_entry.m_strPassword, "");
    EXPECT_EQ(dialog.m_entry.m_record.user_name(), "service");  // the rest stays
}

// The window moves the edited entry out of the dialog: a short password stays
// in the moved-from string's own buffer, and forgetting wipes it there too.
TEST_F(ConfigDlgTest, ForgettingThePasswordWipesWhatMovingTheEntryOutLeft) {
    steps.On(CONFIGURATION, [](HWND d) {
        test::SetControlText(d, IDC_USERNAME, L"service");
        const HWND password = GetDlgItem(d, IDC_PASSWORD);
        SetFocus(password);
        const std::string_view typed = test::SHORT_PASSWORD;
        test::Type(password, std::wstring(typed.begin(), typed.end()));
        Click(d, IDOK);
    });
    ASSERT_EQ(Run(), IDOK);
    const DeviceEntry handedOn = std::move(dialog.m_entry);
    ASSERT_EQ(handedOn.m_strPassword, test::SHORT_PASSWORD);
    // A reference, not a copy: the check needs the very buffer that the move left behind.
    const std::string& left = dialog.m_entry.m_strPassword;
    // Confirms that there is something to wipe. The search skips the first character, because
    // moving empties the string by writing a null over it and leaves the rest in place.
    ASSERT_NE(test::Storage(left).find(test::SHORT_PASSWORD + 1), std::string_view::npos);

    dialog.ForgetPassword();
    // The whole capacity must be zero, not just the string's length, which is already 0 after the
    // move.
    EXPECT_EQ(test::Storage(left), std::string(left.capacity(), '\0'));
}

TEST_F(ConfigDlgTest, EscapeAfterAFailedOkCopiesNothing) {
    steps.On(CONFIGURATION, [](HWND d) {
        // The empty port makes OK fail while the changed location is valid, so a partial copy
        // would show up in the entry.
        test::SetControlText(d, IDC_HTTP_PORT, L"");
        test::SetControlText(d, IDC_LOCATION, L"changed");
        Click(d, IDOK);
        test::PressKey(d, VK_ESCAPE);
    });
    // Queued second but needed during the first step: it answers the box while the click on OK
    // waits, and only then is Escape pressed.
    steps.On(test::MessageBoxCaption(), [](HWND box) { Click(box, IDOK); });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(dialog.m_entry, FoundDevice());
}

}  // namespace
}  // namespace fernwick
