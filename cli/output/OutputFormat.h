#pragma once

namespace fernwick {

// What a command prints on stdout: the transcript as the main window shows
// it, a table for people, or one JSON document for scripts.
enum class OutputFormat { Transcript, Table, Json };

}  // namespace fernwick
