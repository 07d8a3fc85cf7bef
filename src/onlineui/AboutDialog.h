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
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(const QIcon& logo, LinkOpener& opener, QWidget* parent = nullptr);

    // Names the libraries Zintara uses and their licences.
    static QString acknowledgements();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onShown();
    void onBackgroundClicked();
    void onWebLinkClicked();
    void onMailLinkClicked();
    void onDonateClicked();

    LinkOpener& m_opener;
    bool m_backgroundPressed = false;
    ClickLabel* logoLabel;
    QLabel* websiteCaption;
    ClickLabel* lblWebInfo;
    QLabel* lblMail;
    ClickLabel* lblMailInfo;
    QPlainTextEdit* acknowledgementsText;
    ClickLabel* donationLabel;
    QLabel* footerLabel;
};
