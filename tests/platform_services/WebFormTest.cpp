/*
 * Builds a form from a file part and a text part, then checks insertion order, part kind and
 * lookup by name, where an unknown name gives null.
 */
#include <gtest/gtest.h>

#include "platform/io/WebForm.hpp"

using namespace engine;

TEST(WebFormTest, PartsKeepTheirOrderAndCanBeInspected) {
    WebForm form;
    form.addFile("image", {0x89, 'P', 'N', 'G'}, "InteractiveConsole.png", "image/png");
    form.addField("message", "hello");
    ASSERT_EQ(form.parts().size(), 2u);
    EXPECT_EQ(form.parts()[0].name, "image");
    EXPECT_TRUE(form.parts()[0].isFile());
    EXPECT_EQ(form.find("message")->text(), "hello");
    EXPECT_FALSE(form.find("message")->isFile());
    EXPECT_EQ(form.find("nothing"), nullptr);
}
