// The page's server from within: a preview superseded before it is drawn
// gives up while the newest is drawn, and the polygons' words cross the write
// process's pipe as they were, whatever bytes they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/picture_output.hpp"
#include "web/polygon_words.hpp"
#include "web/preview_drawing.hpp"

namespace {

web::PreviewRequest triangleOnAGrid() {
    web::PreviewRequest request;
    request.polygons = {{{"0.1", "0.1"}, {"0.9", "0.1"}, {"0.5", "0.9"}}};
    request.nx = 20;
    request.ny = 20;
    request.fraction = 0.5;
    request.seed = 3;
    request.side = 200;
    return request;
}

TEST(Preview, OnlyTheNewestIsDrawn) {
    web::PreviewTickets tickets;
    const unsigned long long first = tickets.take();
    const unsigned long long second = tickets.take();
    const web::Preview superseded = web::drawPreview(triangleOnAGrid(), tickets, first);
    EXPECT_EQ(superseded.kind, web::Preview::Kind::Superseded);
    EXPECT_TRUE(superseded.png.empty());
    const web::Preview drawn = web::drawPreview(triangleOnAGrid(), tickets, second);
    ASSERT_EQ(drawn.kind, web::Preview::Kind::Drawn) << drawn.message;
    EXPECT_EQ(drawn.png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(Preview, RefusedPolygonsGiveTheReadersBareMessage) {
    web::PreviewTickets tickets;
    web::PreviewRequest request = triangleOnAGrid();
    request.polygons = {{{"0.1", "0.1"}, {"0.9", "0.1"}}};
    const web::Preview refused = web::drawPreview(request, tickets, tickets.take());
    EXPECT_EQ(refused.kind, web::Preview::Kind::Refused);
    EXPECT_NE(refused.message.find("inferiore a 3"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.front(), '\n');
    EXPECT_NE(refused.message.back(), '\n');
}

TEST(PackedWords, ReadBackAsTheyWere) {
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    const std::vector<std::string> words = {"0.25", "", "12:3", "p", everyByte, std::string(400, '9')};
    const auto back = web::unpackedWords(web::packedWords(words), words.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, words);
    EXPECT_FALSE(web::unpackedWords(web::packedWords(words), words.size() - 1).has_value());
    EXPECT_EQ(web::unpackedWords("", 0), std::vector<std::string>{});
}

// The previews leave cairo's and fontconfig's caches, as the server does
// before it ends: released when the tests are over.
class ReleaseDrawingCaches : public testing::Environment {
public:
    void TearDown() override { releaseDrawingCaches(); }
};
const testing::Environment* const kReleaseDrawingCaches = testing::AddGlobalTestEnvironment(new ReleaseDrawingCaches);

}  // namespace
