// The rating prompt: its minute counter and its two questions in every language.
#include "play/PlayTestSupport.h"
#include "promo/RatingPrompt.h"

namespace dt::test {
namespace {

// Most tests here open the prompt directly with RatingPrompt::ask once the start screen is up,
// then answer through the engine. A yes to the first question brings up the second, and the last
// answer settles the review counter, the store link and the timer for the result panel. The
// counter tests never ask; they let frames run and watch the same counter tick or stay at zero.
struct Questions {
    const char* code;
    const char* first;
    const char* second;  // as shown on Android, with "Google Play"
};
inline void PrintTo(const Questions& c, std::ostream* os) { *os << c.code; }

class RatingQuestions : public ::testing::TestWithParam<Questions> {};

TEST_P(RatingQuestions, AreAskedInThePlayersLanguage) {
    const Questions q = GetParam();
    PlayRun run(OsType::Android, q.code);
    run.toStart();
    RatingPrompt::ask(run.h->game());
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(), q.first);
    // The yes brings up the second question within this call; no frame is stepped before it is
    // read.
    run.h->engine().answerDialog(true);
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(), q.second);
}

// The # marks are compared as plain characters, and not every language has them: the English
// second question has two, the Portuguese none. Each code also becomes the test's name, so it must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Languages, RatingQuestions,
    ::testing::Values(
        Questions{"en", "Did you like this game?",
                  "Can you help us? #Rate this game on Google Play. #★★★★★"},
        Questions{"es", "Te ha gustado este juego?",
                  "¿Puedes ayudarnos? #Valora este juego en Google Play. #★★★★★"},
        Questions{"pt", "Você gostou deste jogo?",
                  "Você pode nos ajudar? Classifique este jogo no Google Play. ★★★★★"},
        Questions{"de", "Hat Dir das Spiel?",
                  "Kannst du uns helfen? Bewerte dieses Spiel bei Google Play. ★★★★★"},
        Questions{"ru", "Вам понравился в эту игру?",
                  "Вы можете нам помочь? Оцените эту игру в Google Play. ★★★★★"},
        Questions{"zh", "你喜欢这个游戏？", "你能帮我们吗 在Google Play上评价这款游戏。#★★★★★"},
        Questions{"fr", "Avez-vous aimé ce jeu?",
                  "Pouvez-vous nous aider? #Notez ce jeu sur Google Play. #★★★★★"},
        Questions{"it", "Ti è piaciuto questo gioco?",
                  "Puoi aiutarci? #Vota questo gioco su Google Play. #★★★★★"},
        Questions{"ja", "あなたはこのゲームが好きでしたか？",
                  "手伝ってくれる？# このゲームをGoogle Playで評価する。 #★★★★★"}),
    [](const auto& info) { return std::string(info.param.code); });

struct AnswerCase {
    const char* name;
    OsType os;
    // Given in order, one per question. The list must match the number of dialogs exactly: a
    // missing dialog fails before its answer, and one still open after the last answer fails too.
    std::vector<bool> answers;
    int review;
    const char* link;  // "" when no link is opened
};
inline void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class RatingAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RatingAnswers, SaveReviewOpenTheStoreAndLeadToTheResultPanel) {
    const AnswerCase& c = GetParam();
    PlayRun run(c.os);
    run.toStart();
    // 12 is neither of the expected results, 0 and 1, so a case passes only if an answer really
    // writes the counter; NotNow, for example, must bring 12 down to 1.
    run.g().review = 12;
    RatingPrompt::ask(run.h->game());
    for (bool a : c.answers) {
        ASSERT_TRUE(run.h->engine().dialogOpen());
        run.h->engine().answerDialog(a);
    }
    EXPECT_FALSE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.g().review, c.review);
    // Read back from the save, so a change made only in memory fails.
    EXPECT_EQ(run.saved("review"), std::to_string(c.review));
    // An empty link has to become an empty list; a list holding one empty string would expect an
    // opening.
    const std::vector<std::string> opened =
        *c.link ? std::vector<std::string>{c.link} : std::vector<std::string>{};
    EXPECT_EQ(run.h->links.opened, opened);
    // Holds for every answer path, and at once, since no frame has run since the last answer.
    EXPECT_EQ(run.control().timerLeft(oControl::kResultPanel), 10);
}

// A no to the first question and a yes to both leave 0, which stops the counter; a no to the
// second leaves 1, from which it goes on counting.
INSTANTIATE_TEST_SUITE_P(
    Answers, RatingAnswers,
    ::testing::Values(AnswerCase{"DislikesIt", OsType::Android, {false}, 0, ""},
                      AnswerCase{"RatesOnAndroid",
                                 OsType::Android,
                                 {true, true},
                                 0,
                                 "market://details?id=org.doubletake.game"},
                      AnswerCase{"RatesOnIos",
                                 OsType::Ios,
                                 {true, true},
                                 0,
                                 "itms-apps://apps.apple.com/app/id1000000000"},
                      AnswerCase{"NotNow", OsType::Android, {true, false}, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatingPrompt, IosNamesTheAppStore) {
    PlayRun run(OsType::Ios);
    run.toStart();
    RatingPrompt::ask(run.h->game());
    // Only the second question names the store, so the first must be answered yes before the text
    // is compared.
    run.h->engine().answerDialog(true);
    EXPECT_EQ(run.h->engine().dialog()->text(),
              "Can you help us? #Rate this game on App Store. #★★★★★");
}

TEST(RatingPrompt, AnUnsafeStoreLinkIsNeverOpened) {
    PlayRun run;
    run.toStart();
    // Must be replaced before the second yes, the answer that opens the link.
    run.control().gurl = "file:///etc/passwd";
    RatingPrompt::ask(run.h->game());
    run.h->engine().answerDialog(true);
    run.h->engine().answerDialog(true);
    EXPECT_TRUE(run.h->links.opened.empty());
    // The counter still ends at 0, just as when the store does open.
    EXPECT_EQ(run.g().review, 0);
}

TEST(RatingCounter, TicksEveryMinuteAndSavesWhileOneOrMore) {
    PlayRun run;
    run.toStart();
    const int start = run.g().review;
    ASSERT_EQ(start, 1);
    // A tick takes 3600 frames, so 3700 leaves a margin of 100. The run stops at the change from 1
    // to 2, which is why the timer below still shows its full 3600.
    ASSERT_TRUE(run.h->runUntil(3700, [&] { return run.g().review == 2; }));
    EXPECT_EQ(run.saved("review"), "2");
    EXPECT_EQ(run.control().timerLeft(oControl::kRatingTick), 3600);
}

TEST(RatingCounter, StopsForGoodAtZero) {
    PlayRun run;
    run.toStart();
    // Set once the game is running. 3700 frames outlast a whole 3600-frame period, so a tick
    // already under way would have come due, and the timer must not have been set again.
    run.g().review = 0;
    run.h->steps(3700);
    EXPECT_EQ(run.g().review, 0);
    EXPECT_EQ(run.control().timerLeft(oControl::kRatingTick), 0);
    EXPECT_EQ(run.saved("review"), "");
}

}  // namespace
}  // namespace dt::test
