/*
 * Checks that a newly made JSON document serialises as an empty object.
 */
#include "app/json_document.h"

#include <gtest/gtest.h>

TEST(JsonDocumentTest, NewDocumentIsEmptyObject) {
    JsonDocument doc;
    EXPECT_EQ(doc.ToText(), QStringLiteral("{}"));
}
