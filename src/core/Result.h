// SPDX-License-Identifier: MIT
// What every operation that can fail returns: its value, or the reason it failed. It is the
// part of C++23's std::expected this program uses, for a C++20 build.
#pragma once

#include <utility>
#include <variant>

namespace zumetra {

// The reason, wrapped so that a Result<T, E> can be returned from it even when T and E could
// convert into each other.
template <typename E> struct Failure { E reason; };
template <typename E> Failure(E) -> Failure<E>;

template <typename T, typename E> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <typename F>
    Result(Failure<F> failure) : state_(std::in_place_index<1>, std::move(failure.reason)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return *std::get_if<0>(&state_); }
    T&& value() && { return std::move(*std::get_if<0>(&state_)); }
    // Only when not ok().
    const E& error() const { return *std::get_if<1>(&state_); }

private:
    std::variant<T, E> state_;
};

template <typename E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <typename F>
    Result(Failure<F> failure) : error_(std::move(failure.reason)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Only when not ok().
    const E& error() const { return error_; }

private:
    E error_{};
    bool failed_ = false;
};

} // namespace zumetra
