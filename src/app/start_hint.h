#pragma once

namespace qv {

struct App;

// The newcomer's hint that "?" shows the keys. The window's title carries it until the first
// key, in every language. Where the language's catalogue has it (not in German, whose screen
// stays as it always was), the message line shows it too for a few seconds after start-up,
// unless start-up left a message of its own there.
void showStartHint(App& app, bool messageLineFree);
// While the editor waits for a key: the message line's hint goes once its time is up.
void idleStartHint(App& app);
// The first key: the hint goes from the title, and from the message line if it still stands.
void endStartHint(App& app);

}  // namespace qv
