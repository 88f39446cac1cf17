#pragma once

#include <QString>
#include <QVariant>

namespace kavro {

// One call on a method channel: the method's name and its arguments (null when there are none).
struct MethodCall {
    QString method;
    QVariant arguments;
};

}  // namespace kavro
