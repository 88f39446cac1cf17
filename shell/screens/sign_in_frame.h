#pragma once

#include <QWidget>

namespace kavro {

// The page around the sign-in form: a diagonal three-colour gradient over the whole window, the
// form on a card at most 500 wide with a soft two-colour glow, centred and scrollable (at least the
// window's height less 56 high), and under it an information icon with "Votre compte Molvane
// habituel".
class SignInFrame : public QWidget {
    Q_OBJECT
public:
    explicit SignInFrame(QWidget* form, QWidget* parent = nullptr);

    QWidget* card() const { return card_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* card_;
    QWidget* column_;
};

}  // namespace kavro
