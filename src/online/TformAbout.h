#pragma once

#include <QDialog>

class ClickLabel;
class LinkOpener;
class QIcon;
class QLabel;
class QPlainTextEdit;

// The about box: the logo, the web site and the support address as links,
// the acknowledgements, the donation button and a bottom bar. A click on
// its background or on the logo closes it.
class TformAbout : public QDialog
{
    Q_OBJECT
public:
    TformAbout(const QIcon& logo, LinkOpener& opener, QWidget* parent = nullptr);

    // Names the libraries Zintara uses and their licences.
    static QString acknowledgements();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void FormClick();
    void lblWebInfoClick();
    void lblMailInfoClick();
    void Image2Click();

    LinkOpener& m_opener;
    bool m_backgroundPressed = false;
    ClickLabel* Image1;
    QLabel* Label8;
    ClickLabel* lblWebInfo;
    QLabel* lblMail;
    ClickLabel* lblMailInfo;
    QPlainTextEdit* Memo1;
    ClickLabel* Image2;
    QLabel* Panel1;
};
