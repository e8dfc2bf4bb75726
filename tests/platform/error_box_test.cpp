/*
 * Checks that a message ending in a letter gains a full stop, while an empty one or one ending in
 * "." or "!" stays unchanged.
 */
#include "platform/error_box.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxText, AddsAFullStopAfterALetter) {
    EXPECT_EQ(WithFullStop(QString::fromUtf8("Ungültige Gleitkommaoperation")),
        QString::fromUtf8("Ungültige Gleitkommaoperation."));
}

TEST(ErrorBoxText, KeepsMessagesEndingInPunctuationAndEmptyOnes) {
    EXPECT_EQ(WithFullStop("Fertig."), "Fertig.");
    EXPECT_EQ(WithFullStop("Wirklich!"), "Wirklich!"); // "!" sorts before "."
    EXPECT_EQ(WithFullStop(""), "");
}

} // namespace
