#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ScreenReaderPolicy.h"

namespace {

using core::Square;
using game::ScreenReaderPolicy;
using game::Time;

// What a screen reader was told, and when: "12 rename 3,4" is the name of (3,4) changed at 12 ms.
using Told = std::vector<std::string>;

std::string squareText(Square square) {
    return std::to_string(square.column) + "," + std::to_string(square.row);
}

// The policy on a simulated clock from 0 ms, woken as a front end would: at the time it asks for
// or, when that has passed, right away.
class ScreenReaderPolicyTest : public testing::Test, private game::ScreenReaderEvents {
protected:
    // Lets the clock run to the moment, in milliseconds from the start.
    void passTimeUntil(int moment) {
        const Time until(moment);
        while (wakeAt_ && *wakeAt_ <= until) {
            now = std::max(now, *wakeAt_);
            wakeAt_.reset();
            policy->wake(now);
        }
        now = std::max(now, until);
    }

    // A screen reader listens; the window is not active, so that it does not greet.
    void listen() { policy->setListening(true, now); }

    void change(Square square, std::optional<Square> reading = std::nullopt) {
        policy->squareChanged(square, core::Cell{true, 0}, reading, now);
    }

    void startAfresh() {
        policy = std::make_unique<ScreenReaderPolicy>(events());
        wakeAt_.reset();
        now = Time(0);
        told.clear();
    }

    game::ScreenReaderEvents& events() { return *this; }

    Told told;
    Time now{0};
    std::unique_ptr<ScreenReaderPolicy> policy = std::make_unique<ScreenReaderPolicy>(events());

private:
    void record(const std::string& what) {
        told.push_back(std::to_string(now.count()) + " " + what);
    }
    void focusSquare(Square square) override { record("focus " + squareText(square)); }
    void renameSquare(Square square) override { record("rename " + squareText(square)); }
    void tellNumber() override { record("number"); }
    void greet() override { record("greet"); }
    void wakeAt(std::optional<Time> time) override { wakeAt_ = time; }

    std::optional<Time> wakeAt_;
};

// The squares a command changed are told at the next pass, in scan order, 8 at a time, 50 ms
// apart; the square a screen reader reads at once, and never again later.
TEST_F(ScreenReaderPolicyTest, ChangedSquaresAreToldEightAtATimeFiftyMillisecondsApart) {
    listen();
    passTimeUntil(1000);
    const Square reading{2, 1};
    for (int row = 2; row >= 1; --row)
        for (int column = 1; column <= 8; ++column)
            change({column, row}, reading);
    change({3, 3}, reading);
    EXPECT_EQ(told, Told{"1000 rename 2,1"});
    told.clear();
    passTimeUntil(2000);
    Told expected;
    for (const auto& [at, squares] : std::vector<std::pair<int, std::vector<Square>>>{
             {1000, {{1, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {1, 2}}},
             {1050, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {3, 3}}},
         })
        for (const Square square : squares)
            expected.push_back(std::to_string(at) + " rename " + squareText(square));
    EXPECT_EQ(told, expected);
}

// A square is told of each time it changes, also when it changed and was told before: a front
// end that shows nothing (a hidden window) hands on every change all the same. Changes that come
// while its square waits to be told are told once, as the screen reader then reads its name.
TEST_F(ScreenReaderPolicyTest, EveryChangeOfASquareIsTold) {
    listen();
    change({1, 1});
    passTimeUntil(10);
    change({1, 1});
    change({1, 1});
    passTimeUntil(20);
    change({1, 1});
    passTimeUntil(500);
    EXPECT_EQ(told, (Told{"0 rename 1,1", "10 rename 1,1", "20 rename 1,1"}));
}

// What the announcement of a press said, the square shows: a screen reader reading it is told
// that it has the focus still. Where it shows something else, or the next time it changes, its
// name changed.
TEST_F(ScreenReaderPolicyTest, APlayedSquareShownAsAnnouncedKeepsTheFocus) {
    listen();
    const Square played{4, 5};
    const core::Cell queen{true, 0};
    policy->squarePlayed(played, queen);
    policy->squareChanged(played, queen, played, now);
    policy->squareChanged(played, core::Cell{}, played, now);
    policy->squarePlayed(played, queen);
    policy->squareChanged(played, core::Cell{false, 1}, played, now);
    // The announcement of one square says nothing of another.
    policy->squarePlayed(played, queen);
    policy->squareChanged({4, 6}, queen, Square{4, 6}, now);
    policy->squareChanged(played, queen, played, now);
    EXPECT_EQ(told,
              (Told{"0 focus 4,5", "0 rename 4,5", "0 rename 4,5", "0 rename 4,6", "0 focus 4,5"}));
    told.clear();
    policy->cursorMoved(Square{4, 6});
    policy->cursorMoved(std::nullopt);
    EXPECT_EQ(told, Told{"0 focus 4,6"});
}

// While a run goes on only the square a screen reader reads is told; the others from 150 ms
// after the run's end, paced as ever.
TEST_F(ScreenReaderPolicyTest, ARunsSquaresAreToldFrom150MillisecondsAfterItsEnd) {
    listen();
    policy->runStarted();
    for (int index = 0; index < 10; ++index)
        change(Square::atIndex(index), Square{1, 1});
    passTimeUntil(2000);
    EXPECT_EQ(told, Told{"0 rename 1,1"});
    told.clear();
    policy->runEnded(now);
    passTimeUntil(2149);
    EXPECT_TRUE(told.empty());
    passTimeUntil(3000);
    ASSERT_EQ(told.size(), 9u);
    EXPECT_EQ(told.front(), "2150 rename 2,1");
    EXPECT_EQ(told[7], "2150 rename 1,2");
    EXPECT_EQ(told.back(), "2200 rename 2,2");

    // Squares already on their way go at their time, not the run's.
    told.clear();
    change({5, 5});
    policy->runStarted();
    policy->runEnded(now);
    passTimeUntil(3000);
    EXPECT_EQ(told, Told{"3000 rename 5,5"});
}

// The first change of the number is told at once, a change within 150 ms of the last one told
// once the gap has passed, with the number shown then, and the changes between not at all.
TEST_F(ScreenReaderPolicyTest, TheNumberIsToldAtMostOnceIn150Milliseconds) {
    listen();
    for (const int at : {0, 20, 100, 149, 300, 320, 470, 700}) {
        passTimeUntil(at);
        policy->numberChanged(now);
    }
    passTimeUntil(2000);
    EXPECT_EQ(told, (Told{"0 number", "150 number", "300 number", "450 number", "600 number",
                          "750 number"}));
}

// The window's first words come 2.5 s after a screen reader listens and the window is active,
// whichever comes last, once; a screen reader that stopped listening meanwhile is greeted once
// both come together again.
TEST_F(ScreenReaderPolicyTest, TheGreetingWaitsForAScreenReaderAndTheActiveWindow) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::string>> steps; // at, "listen" "stop" "active" "inactive"
        Told told;
    } cases[] = {
        {"a screen reader first", {{0, "listen"}, {1000, "active"}}, {"3500 greet"}},
        {"the window first", {{0, "active"}, {300, "listen"}}, {"2800 greet"}},
        {"activated again while it waits",
         {{0, "active"}, {0, "listen"}, {2000, "active"}},
         {"2500 greet"}},
        {"the screen reader gone at its time",
         {{0, "active"}, {0, "listen"}, {1000, "stop"}, {4000, "listen"}},
         {"6500 greet"}},
        {"the window inactive when a screen reader comes",
         {{0, "active"}, {100, "inactive"}, {200, "listen"}, {5000, "active"}},
         {"7500 greet"}},
        {"once only",
         {{0, "active"},
          {0, "listen"},
          {5000, "inactive"},
          {6000, "active"},
          {6000, "stop"},
          {7000, "listen"}},
         {"2500 greet"}},
    };
    for (const auto& [what, steps, expected] : cases) {
        SCOPED_TRACE(what);
        startAfresh();
        for (const auto& [at, step] : steps) {
            passTimeUntil(at);
            if (step == "listen" || step == "stop")
                policy->setListening(step == "listen", now);
            else
                policy->setWindowActive(step == "active", now);
        }
        passTimeUntil(20000);
        EXPECT_EQ(told, expected);
    }
}

// Nothing is told while no screen reader listens; one that starts is told of what changes from
// then on, and of nothing held for one before it.
TEST_F(ScreenReaderPolicyTest, NothingIsToldWhileNoScreenReaderListens) {
    policy->setWindowActive(true, now);
    change({1, 1}, Square{1, 1});
    change({2, 2});
    policy->cursorMoved(Square{1, 1});
    policy->numberChanged(now);
    passTimeUntil(5000);
    EXPECT_TRUE(told.empty());

    policy->setWindowActive(false, now);
    policy->setListening(true, now);
    change({3, 3});
    passTimeUntil(5000);
    policy->runStarted();
    change({4, 4});
    policy->setListening(false, now);
    passTimeUntil(5100);
    policy->setListening(true, now);
    policy->runEnded(now);
    change({5, 5});
    passTimeUntil(6000);
    EXPECT_EQ(told, (Told{"5000 rename 3,3", "5100 rename 5,5"}));
}

} // namespace
