// Message boxes show their text as it is: an error names a file or repeats
// a module's words, and either may look like markup.
#include "commonui/BeepMessage.h"
#include "commonui/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Shown
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Runs show, which opens a message box, and closes that box once it is up.
Shown whatIsShown(const std::function<void()>& show)
{
    Shown shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = {box->text(), box->textFormat()};
        box->accept();
    });
    poll.start();
    show();
    return shown;
}

} // namespace

TEST(MessageBoxText, TextsThatLookLikeMarkupAreShownAsTheyAre)
{
    const QString texts[] = {
        QStringLiteral("Cannot open /home/me/<b>bold</b>.jpg"),
        QStringLiteral("blur (Gaussian blur): radius <br> & more"),
    };
    for (const QString& text : texts) {
        const Shown error = whatIsShown([&] { ErrorBox::instance().showError(text); });
        EXPECT_EQ(error.text, text);
        EXPECT_EQ(error.format, Qt::PlainText);
        const Shown note = whatIsShown([&] {
            beepMessage(text, MessageKind::Information, MessageButtons::Ok, BeepSound::None,
                        nullptr);
        });
        EXPECT_EQ(note.text, text);
        EXPECT_EQ(note.format, Qt::PlainText);
    }
}
