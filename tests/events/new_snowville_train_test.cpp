/*
 * Checks that trains share one hidden state: hiding 60603 hides 60604, and showing 60604 brings
 * 60603 back.
 */
#include "engine/model/field.h"
#include "events/new_snowville/new_snowville_train.h"
#include "harness/game_test.h"

namespace city::new_snowville {
namespace {

class new_snowville_train_test : public game_test {
protected:
    new_snowville_train_test()
    {
        play(R"(
            place snowville_train id=60603
            place snowville_train id=60604)");
    }

    static new_snowville_train_object& train(object_id id)
    {
        // The cast is to a reference, so an object of another type throws instead of giving null.
        return dynamic_cast<new_snowville_train_object&>(find_object(id)->scripting_object());
    }
};

TEST_F(new_snowville_train_test, hiding_one_train_hides_them_all_and_keeps_their_reload_due)
{
    train(60603).hide_train();
    EXPECT_TRUE(train(60604).hide_tall());
    play(R"(
        notify any check:railroad
        expect object 60604 status_image="")");
    // The railroad notification must not use up the reload while trains are hidden; showing them
    // sets the image and clears the flag.
    EXPECT_TRUE(train(60603).is_need_reload_status_texture());

    train(60604).show_train();
    EXPECT_FALSE(train(60603).hide_tall());
    play("expect object 60603 status_image=new_snowville_icon_bubble_train_1");
    EXPECT_FALSE(train(60604).is_need_reload_status_texture());
}

} // namespace
} // namespace city::new_snowville
