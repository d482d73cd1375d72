// Built with -fno-rtti: an object whose type the sanitizer's vptr check cannot tell, as the
// browser engine's objects are (SanitizerProbe.cpp).
#include <QObject>

namespace {

class Untyped : public QObject {};

}  // namespace

QObject* ObjectWithoutTypeInformation() {
    static Untyped object;
    return &object;
}
