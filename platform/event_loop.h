#pragma once

#include <memory>

// Runs the application's event loop until the program ends and returns its exit status;
// `program` (what the window needs to live) lives as long as the loop. Where the system runs
// the loop itself, on a web page, it returns at once, and `program` lives on with the page.
int RunEventLoop(std::shared_ptr<void> program);
