#include "ui/notice_pacer.h"

#include <gtest/gtest.h>

namespace {

TEST(NoticePacer, TellsAtMostOneNoticeInEachSpacingAndTheLatestOfThoseWaiting) {
    NoticePacer pacer(4000);
    pacer.Told(0); // "Simulation läuft"
    pacer.Offer("innen 2, außen 1");
    EXPECT_FALSE(pacer.Due(3600));
    pacer.Offer("innen 4, außen 2");
    EXPECT_FALSE(pacer.Due(3999));
    EXPECT_EQ(pacer.Due(4000), "innen 4, außen 2");
    EXPECT_FALSE(pacer.Due(4010)) << "told once";
    pacer.Offer("innen 6, außen 3");
    EXPECT_FALSE(pacer.Due(7999));
    EXPECT_EQ(pacer.Due(8000), "innen 6, außen 3");
}

TEST(NoticePacer, TellsTheFirstNoticeAtOnceAndForgetsADroppedOne) {
    NoticePacer pacer(4000);
    pacer.Offer("gelb 13,9 %, grün 13,9 % der Ellipse");
    EXPECT_EQ(pacer.Due(100), "gelb 13,9 %, grün 13,9 % der Ellipse");
    pacer.Offer("innen 2, außen 1");
    pacer.Drop();
    EXPECT_FALSE(pacer.Due(100000));
}

} // namespace
