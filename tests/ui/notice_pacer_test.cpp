/*
 * Checks how notices to a screen reader are spaced by an estimate of speaking time. Time is passed
 * in as milliseconds, so the cases need no clock: a notice told at 0 holds back later offers until
 * its words are counted as spoken, and Due then hands over the one waiting.
 */
#include "ui/notice_pacer.h"

#include <gtest/gtest.h>

namespace {

// "außen 1, innen 2" and what the screen reader puts before it: five words at 175 a minute.
constexpr std::int64_t kCount = 5 * 60000 / 175;

TEST(NoticePacer, CountsANoticeAsSpokenAfterItsWordsAtTheDefaultRate) {
    EXPECT_EQ(NoticePacer::SpeakingMs("außen 1, innen 2"), kCount);
    // One word is added to each text's own, so even an empty one takes 342 ms.
    EXPECT_EQ(NoticePacer::SpeakingMs(""), 60000 / 175);
}

TEST(NoticePacer, TellsAtOnceWhenNothingIsInFlightElseTheLatestWaitsForTheLast) {
    NoticePacer pacer;
    pacer.Told("Simulation läuft", 0);
    EXPECT_FALSE(pacer.Idle(100));
    EXPECT_FALSE(pacer.Offer("fern, langsam", 100));
    EXPECT_FALSE(pacer.Offer("mittlerer Abstand", 200)) << "replaces the one waiting";
    const std::int64_t spoken = NoticePacer::SpeakingMs("Simulation läuft");
    EXPECT_EQ(pacer.WaitFrom(200), spoken - 200);
    EXPECT_FALSE(pacer.Due(spoken - 1));
    EXPECT_EQ(pacer.Due(spoken), "mittlerer Abstand");
    EXPECT_FALSE(pacer.Due(spoken + 10000)) << "told once";
    EXPECT_FALSE(pacer.WaitFrom(spoken));
    // The notice handed over by Due is itself in flight from then on; ten seconds more let it
    // finish.
    const std::int64_t later = spoken + 10000;
    EXPECT_TRUE(pacer.Idle(later));
    EXPECT_EQ(pacer.Offer("außen 1, innen 2", later), "außen 1, innen 2");
    EXPECT_FALSE(pacer.Idle(later + kCount - 1));
    EXPECT_TRUE(pacer.Idle(later + kCount));
}

TEST(NoticePacer, ForgetsADroppedNotice) {
    NoticePacer pacer;
    pacer.Told("Simulation läuft", 0);
    pacer.Offer("außen 1, innen 2", 10);
    pacer.Drop();
    EXPECT_FALSE(pacer.Due(100000));
    EXPECT_TRUE(pacer.Idle(100000));
}

} // namespace
