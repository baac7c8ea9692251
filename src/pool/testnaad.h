#pragma once
// Test seams: a global hook that tests replace (a failing write, a failing rename, the
// desktop's address handler, the user dialogs). A guard installs the replacement for its
// lifetime and puts back what was there when it ends, also when a test stops early.

#include <type_traits>
#include <utility>

namespace koersgok::testnaad {

template <class T> class Vervanging {
public:
    Vervanging(T& naad, std::type_identity_t<T> tijdelijk)
        : naad_(naad), oud_(std::exchange(naad, std::move(tijdelijk))) {}
    ~Vervanging() { naad_ = std::move(oud_); }
    Vervanging(const Vervanging&) = delete;
    Vervanging& operator=(const Vervanging&) = delete;

private:
    T& naad_;
    T oud_;
};

} // namespace koersgok::testnaad
