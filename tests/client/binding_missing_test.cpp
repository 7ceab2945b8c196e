// A program folder without liborvek: nothing happens until the first use of the library,
// which shows the error box naming the library file and the function, then ends the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>

#include "client/link_callbacks.h"
#include "client/server_link.h"
#include "platform/message_box.h"

namespace {

// Writes each box to the error stream, where the death test reads it.
class PrintingBoxes : public msg::Presenter {
public:
    void Show(QWidget*, const QString& text, const QString& title, msg::Icon icon) override {
        std::fprintf(stderr, "BOX[%s|%s|%d]\n", qPrintable(title), qPrintable(text), int(icon));
    }
    bool Ask(QWidget*, const QString&, const QString&, msg::Icon) override { return false; }
};

TEST(MissingLibraryDeathTest, FirstUseShowsTheErrorBoxAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int argc = 1;
    char name[] = "binding_missing_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    PrintingBoxes boxes;
    msg::SetPresenter(&boxes);
    CreateLinkObjects();
    ServerLink link(nullptr);  // making the objects does not touch the library
    EXPECT_EXIT(link.CreationStep(), ::testing::ExitedWithCode(1),
                "BOX\\[错误\\|[^|]*liborvek\\.so[^|]*Orvek_Mivo_NumberOfCPU");
    DestroyLinkObjects();
    msg::SetPresenter(nullptr);
}

}  // namespace
