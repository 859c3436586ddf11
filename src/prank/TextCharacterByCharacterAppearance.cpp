// Typewriter ticks run as a repeating delayed call, so they hold while the game is paused and go on
// while the label is hidden.
#include "prank/TextCharacterByCharacterAppearance.h"

#include <algorithm>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace mischief {

namespace {

// Byte length of the first `count` code points of UTF-8 `s`: a tick never splits a character.
size_t prefixBytes(const std::string& s, int count) {
    size_t i = 0;
    // A count beyond the text ends at the last byte, so the caller gets the whole string.
    for (int n = 0; n < count && i < s.size(); ++n) {
        // Steps over the lead byte, then the inner loop passes the continuation bytes. In "aéb",
        // where é takes two bytes, a count of 2 moves i to 1 and then to 3.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Counts the bytes that start a character, so "aéb" has four bytes but gives 3. The tick compares
// against this number, not the byte length.
int codePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Text* TextCharacterByCharacterAppearance::label() {
    // Looked up on demand, so typing works even if StartAppearance is called before start has run.
    if (!CurrentText) CurrentText = object().getComponent<Text>();
    return CurrentText.get();
}

void TextCharacterByCharacterAppearance::start() {
    label();
}

void TextCharacterByCharacterAppearance::StartAppearance() {
    Reset();
    float rate = CharactersChangedPerSecond;
    // Written as a negated test so that NaN is caught along with zero and negative rates. The
    // fallback changes only the local rate, not the field.
    if (!(rate > 0)) {
        Log::warning("TextCharacterByCharacterAppearance on '" + object().path() +
                     "': CharactersChangedPerSecond must be above 0; typing at 1 per second");
        rate = 1;
    }
    // The first character comes one full period after the call: at 4 characters per second, after
    // 0.25 s.
    invokeRepeating("SingleCharacterIncrement", 1 / rate, 1 / rate);
}

void TextCharacterByCharacterAppearance::Reset() {
    // Starts at 1 because a tick shows this many characters and only then adds one.
    CurrentCharacterArrayLength = 1;
    if (Text* t = label()) t->setText("");
}

// For "abc" the ticks show 1, 2 and 3 characters, and the third one finishes. An empty text
// finishes on its first tick. Without a label the count still advances and the target is still
// told.
void TextCharacterByCharacterAppearance::SingleCharacterIncrement() {
    const int total = codePoints(OriginalText);
    const int shown = std::min(std::max(CurrentCharacterArrayLength, 0), total);
    if (Text* t = label()) t->setText(OriginalText.substr(0, prefixBytes(OriginalText, shown)));
    ++CurrentCharacterArrayLength;
    if (shown == total) {
        // Cancelled before the message goes out: a handler that starts the next text at once would
        // otherwise have its new ticks cancelled here.
        cancelInvoke("SingleCharacterIncrement");
        if (Target) Target->sendMessage(kCompletionMessage, {}, false);
    }
}

void TextCharacterByCharacterAppearance::registerType(TypeRegistry& reg) {
    reg.type<TextCharacterByCharacterAppearance>("TextCharacterByCharacterAppearance")
        .field("OriginalText", &TextCharacterByCharacterAppearance::OriginalText)
        .field("CurrentText", &TextCharacterByCharacterAppearance::CurrentText)
        .field("CurrentCharacterArrayLength",
               &TextCharacterByCharacterAppearance::CurrentCharacterArrayLength)
        .field("CharactersChangedPerSecond", &TextCharacterByCharacterAppearance::CharactersChangedPerSecond)
        .field("Target", &TextCharacterByCharacterAppearance::Target)
        .field("bottomBar", &TextCharacterByCharacterAppearance::bottomBar)
        .method("StartAppearance", &TextCharacterByCharacterAppearance::StartAppearance)
        .method("Reset", &TextCharacterByCharacterAppearance::Reset)
        .method("SingleCharacterIncrement", &TextCharacterByCharacterAppearance::SingleCharacterIncrement);
}

}  // namespace mischief
