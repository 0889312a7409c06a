// Access to the Firebird client's master interface and a status holder that turns errors into
// fb::Error. Internal to the database layer.
#pragma once

#include <firebird/Interface.h>

#include "IBObjetos/db/Error.h"

namespace fb {

Firebird::IMaster* master();
// True once master() has been called: the client library has read its configuration.
bool masterLoaded();

// One status object, reused call after call; check() throws fb::Error when the last call failed.
class Status {
public:
    Status() : raw_(master()->getStatus()), w_(raw_) {}
    ~Status() { raw_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* w() { return &w_; }
    bool failed() const { return (raw_->getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void check() {
        if (failed()) throw Error::fromStatus(raw_);
    }

private:
    Firebird::IStatus* raw_;
    Firebird::CheckStatusWrapper w_;
};

// Owns a parameter-block builder of the client library, so that it is disposed of however the
// block's filling ends (a failed tag used to leak it).
class XpbBuilder {
public:
    XpbBuilder(Status& st, unsigned kind);
    ~XpbBuilder() {
        if (b_) b_->dispose();
    }
    XpbBuilder(const XpbBuilder&) = delete;
    XpbBuilder& operator=(const XpbBuilder&) = delete;

    Firebird::IXpbBuilder* operator->() const { return b_; }
    Firebird::IXpbBuilder* get() const { return b_; }

private:
    Firebird::IXpbBuilder* b_;
};

}  // namespace fb
