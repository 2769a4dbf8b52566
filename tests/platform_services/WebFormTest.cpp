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

TEST(WebFormTest, EncodingFramesEveryPartWithTheBoundary) {
    WebForm form;
    form.addField("score12", "123");
    form.addFile("image", {'a', 'b'}, "shot.png", "image/png");
    std::vector<uint8_t> body = form.encode();
    std::string text(body.begin(), body.end());
    const std::string b = form.boundary();
    EXPECT_EQ(form.contentType(), "multipart/form-data; boundary=" + b);
    std::string expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"score12\"\r\n\r\n123\r\n" + "--" + b +
                           "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"shot.png\"\r\nContent-Type: image/png\r\n\r\nab\r\n" +
                           "--" + b + "--\r\n";
    EXPECT_EQ(text, expected);
}

TEST(WebFormTest, NamesCannotInjectHeadersAndTheBoundaryIsNotInTheData) {
    WebForm form;
    form.addField("a\"\r\nX-Evil: 1", "v");
    std::string text;
    for (int i = 0; i < 20; ++i) {
        WebForm f = form;
        std::string b = f.boundary();
        f.addField("data", "--" + b); // a part that contains the old boundary
        std::vector<uint8_t> body = f.encode();
        text.assign(body.begin(), body.end());
        // The delimiter occurs only where it frames parts: twice for two
        // parts, once more at the end.
        const std::string delimiter = "--" + f.boundary();
        size_t count = 0;
        for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, at + 1)) ++count;
        EXPECT_EQ(count, 3u);
    }
    EXPECT_EQ(text.find("\r\nX-Evil"), std::string::npos);
    EXPECT_NE(text.find("name=\"a%22%0D%0AX-Evil: 1\""), std::string::npos);
}
