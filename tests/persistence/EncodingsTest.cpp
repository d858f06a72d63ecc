// Encodings of the list-valued record fields.
#include <gtest/gtest.h>

#include "persistence/Encodings.h"

namespace marevo {
namespace {

// New ids go to the end, and an id already present leaves the list as it is. Reading allows spaces
// around the numbers but refuses the whole list for an empty or non-numeric item.
TEST(Encodings, OwnedIdListsAppendInOrderOfAcquiring) {
  std::string list = "0";
  list = Encodings::addToIdList(list, 12);
  EXPECT_EQ(list, "0,12");
  list = Encodings::addToIdList(list, 4);
  EXPECT_EQ(list, "0,12,4");
  EXPECT_EQ(Encodings::addToIdList(list, 12), "0,12,4");
  EXPECT_EQ(Encodings::readIdList(" 0 , 12,4 "), (std::vector<int>{0, 12, 4}));
  EXPECT_FALSE(Encodings::readIdList("0,,4"));
  EXPECT_FALSE(Encodings::readIdList("0,x"));
}

// Adding 3 to "3;7;" changes nothing, as it is already there. Empty text reads as a single 0, not
// as an empty list, and a doubled semicolon is skipped, unlike the doubled comma in an id list.
TEST(Encodings, CampaignChestsAreNumbersEachFollowedBySemicolon) {
  std::string chests;
  chests = Encodings::addChest(chests, 2 + 1);
  EXPECT_EQ(chests, "3;");
  chests = Encodings::addChest(chests, 6 + 1);
  EXPECT_EQ(chests, "3;7;");
  EXPECT_EQ(Encodings::addChest(chests, 3), "3;7;");
  EXPECT_EQ(Encodings::ReturnArrayFromString(""), (std::vector<int>{0}));
  EXPECT_EQ(Encodings::ReturnArrayFromString("3;7;"), (std::vector<int>{3, 7}));
  EXPECT_EQ(Encodings::ReturnArrayFromString("3;7;;"), (std::vector<int>{3, 7}));
  EXPECT_FALSE(Encodings::ReturnArrayFromString("3;x;"));
}

TEST(Encodings, EventProgressIsBase64OfCompactJson) {
  Encodings::EventProgress maps{};
  maps[0][0] = true;
  maps[5][8] = true;
  const std::string text = Encodings::encodeEventProgress(maps);
  const auto json = Encodings::base64Decode(text);
  ASSERT_TRUE(json);
  // Searching backwards from position 0 can match only at the start, so this pins the first key
  // and the field order.
  EXPECT_EQ(json->rfind("{\"halloweenMaps\":[{\"pos1\":true,\"pos2\":false,", 0), 0u) << *json;
  EXPECT_EQ(json->find(' '), std::string::npos);
  EXPECT_EQ(Encodings::decodeEventProgress(text), maps);
  for (const char* bad : {"", "not base64!", "e30=" /* {} */})
    EXPECT_FALSE(Encodings::decodeEventProgress(bad)) << bad;
}

// Lengths 0 to 5 cover each padding case: one leftover byte ends in "==", two in "=", and full
// groups of three need none. Decoding refuses a length that is not a multiple of four and padding
// inside the text.
TEST(Encodings, Base64Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(Encodings::base64Encode(plain), coded);
    EXPECT_EQ(Encodings::base64Decode(coded), plain);
  }
  EXPECT_FALSE(Encodings::base64Decode("Zg="));
  EXPECT_FALSE(Encodings::base64Decode("Z=g="));
}

}  // namespace
}  // namespace marevo
