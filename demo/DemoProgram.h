#pragma once
// The program's start-up: the main data module first (every window's storage refers to its settings
// file), then the main window, which as the first form becomes the application's main form.
namespace mox::demo {

// Creates dm and MainForm through the application.
void CreateDemoObjects();
// The whole program: the objects above, then the message loop until the main window closes.
int RunDemo();

} // namespace mox::demo
