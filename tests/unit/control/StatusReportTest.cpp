#include "control/StatusReport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(StatusReport, TextAndJsonSayTheSame)
{
    StatusReport running{{{"DP-2", "/p/2.jpg"}, {"HDMI-1", "/p/\"1\".jpg"}}, 7, false, 42};
    EXPECT_EQ(statusText(running).toStdString(),
              "DP-2\t/p/2.jpg\nHDMI-1\t/p/\"1\".jpg\nrow 7\nauto change running, 42 s left\n");
    EXPECT_EQ(statusJson(running).toStdString(),
              R"({"monitors":[{"name":"DP-2","picture":"/p/2.jpg"},)"
              R"({"name":"HDMI-1","picture":"/p/\"1\".jpg"}],"paused":false,"row":7,)"
              R"("secondsLeft":42})"
              "\n");

    const StatusReport outside{{{"screen", "/tmp/set.png"}}, 0, true, 0};
    EXPECT_EQ(statusText(outside).toStdString(), "screen\t/tmp/set.png\nrow -\nauto change paused\n");
    const QJsonObject o = QJsonDocument::fromJson(statusJson(outside).toUtf8()).object();
    EXPECT_TRUE(o.value("row").isNull());
    EXPECT_TRUE(o.value("paused").toBool());
    EXPECT_EQ(statusJson(StatusReport{}).toStdString(),
              R"({"monitors":[],"paused":true,"row":null,"secondsLeft":0})"
              "\n");
}
