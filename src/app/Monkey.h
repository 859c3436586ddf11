// The monkey: plays every scene of the build list headless with random input from a seed (taps and
// drags anywhere, clicks on whatever is clickable now, keys, the back key, stick moves) and reports
// error lines and hangs. A crash or a sanitizer report ends the process, which is the report.
#pragma once

namespace mischief {

class Engine;
struct Options;

// `options.monkeyEvents` events per scene; returns 0 when nothing was reported, 1 when error
// lines were, 3 on a hang (a frame that did not end within 30 s).
int runMonkey(Engine& engine, const Options& options);

}  // namespace mischief
