#pragma once

#include <QString>

class QWidget;

namespace kavro {

class RootAuthSource;

// The screens the root application shows; the screens of sign-in and of the signed-in home
// replace these placeholders.
class RootScreens {
public:
    virtual ~RootScreens() = default;
    virtual QWidget* signInScreen(RootAuthSource* auth) = 0;
    virtual QWidget* signedInHome(const QString& userId) = 0;
};

// A centred text: the notice shown when the backend is not configured.
QWidget* noticeScreen(const QString& text);

class PlaceholderScreens : public RootScreens {
public:
    QWidget* signInScreen(RootAuthSource* auth) override;
    QWidget* signedInHome(const QString& userId) override;
};

}  // namespace kavro
