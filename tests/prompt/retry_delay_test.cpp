// Wrong passwords cost time: after one, the next prompt opens only once a delay has passed that grows
// with each wrong password in a row, up to a few seconds; input meanwhile neither opens the prompt nor
// ends the saver. A cancelled prompt is no wrong password. All of it in the test host's virtual time.
#include <vector>

#include "prompt_fixture.h"

namespace {

constexpr char kPassword[] = "Geheim7";

struct Attempt {
    const char* typed;  // nullptr: cancelled with Escape
    uint32_t early_ms;  // input this long after the attempt opens no prompt; 0: none tried
    uint32_t open_ms;   // a key this long after it opens the next one
};

TEST_F(PromptTest, AfterAWrongPasswordTheNextPromptWaitsLongerWithEachOneInARow)
{
    Protect();
    StorePassword(kPassword);
    const Attempt attempts[] = {
        {"falsch", 200, 1000}, {"falsch", 1900, 2000}, {nullptr, 0, 200},
        {"falsch", 2900, 3000}, {"falsch", 3900, 4000}, {"falsch", 3900, 4000},  // the longest wait
    };
    const size_t count = std::size(attempts);
    std::vector<bool> asked(count + 1), noticed(count), held_back(count);

    Then([] { Press(VK_SPACE, ' '); }, 500);
    for (size_t i = 0; i < count; ++i) {
        const Attempt& a = attempts[i];
        Then([&, i] {
            asked[i] = PromptIsUp();
            if (a.typed == nullptr) {
                Escape();
                return;
            }
            Type(a.typed);
            Enter();
        });
        if (a.typed != nullptr) {
            Then([&, i] {
                noticed[i] = NoticeIsUp();
                Enter();  // the wait counts from here, when the prompt has gone
            });
        }
        uint32_t since_ms = 0;
        if (a.early_ms != 0) {
            Then([] {
                Press(VK_SPACE, ' ');
                Click(POINT{20, 20});
                win16::host::InjectMouseMove(300, 200);
                win16::host::InjectMouseMove(100, 400);
            }, a.early_ms);
            Then([&, i] { held_back[i] = SaverRunsAlone(); }, 1);
            since_ms = a.early_ms + 1;
        }
        Then([] { Press(VK_SPACE, ' '); }, a.open_ms - since_ms);
    }
    Then([&] {
        asked[count] = PromptIsUp();
        Type(kPassword);
        Enter();
    });
    ThenEndTheRun(500);

    EXPECT_EQ(RunEntry("/s"), 0) << "the password did not end the saver";
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("attempt " + std::to_string(i));
        EXPECT_TRUE(asked[i]) << "the prompt did not open when it was time";
        EXPECT_EQ(noticed[i], attempts[i].typed != nullptr);
        if (attempts[i].early_ms != 0) {
            EXPECT_TRUE(held_back[i]) << "input " << attempts[i].early_ms << " ms after a wrong password";
        }
    }
    EXPECT_TRUE(asked[count]);
}

}  // namespace
