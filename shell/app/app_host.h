#pragma once

class QWidget;

namespace kavro {

class ChannelMessenger;

// What the host program gives the application library: the application's end of the two
// method channels and the place where its screens go. Calls on it come from the UI thread.
class AppHost {
public:
    virtual ~AppHost() = default;

    virtual ChannelMessenger& messenger() = 0;
    // Hands over the application's root view; the host owns it from then on and shows its
    // window once the view is in place.
    virtual void setContentWidget(QWidget* content) = 0;
};

}  // namespace kavro
