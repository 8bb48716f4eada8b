#pragma once
// Intrusive reference counting, the autorelease pool and weak references.
//
// A Ref starts with one reference owned by its creator. Factories call autorelease(), which
// hands that reference to the pool; the pool releases it at the end of the frame, so an object
// nobody retained by then is destroyed. Parents retain their children.
//
// WeakPtr<T> observes a Ref without owning it and reads null once the object is destroyed.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref;

namespace detail {
// Shared between a Ref and the weak references to it; outlives the Ref while observed.
struct WeakBlock {
    Ref* object = nullptr;  // null once the Ref's destruction has begun
    int weakCount = 0;
    bool attached = true;   // the Ref still points at this block (until ~Ref)
};
}  // namespace detail

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(refs_ > 0);
        ++refs_;
    }
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    int getReferenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    template <class T>
    friend class WeakPtr;
    detail::WeakBlock* weakBlock();

    int refs_ = 1;
    detail::WeakBlock* weak_ = nullptr;
};

// The pool of objects waiting for their deferred release. The director drains it once a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases every pooled object, including those added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The end of every factory: a new object whose initialisation succeeded is autoreleased and
// returned; otherwise it is deleted and the factory returns null.
//   auto* menu = new Menu();
//   return autoreleasedIfInitialised(menu, menu->initWithItems(items));
template <class T>
T* autoreleasedIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Allocates T, runs init(args...) and autoreleases; null (the object deleted) when init fails.
template <class T, class... Args>
T* createInit(Args&&... args) {
    T* object = new T();
    return autoreleasedIfInitialised(object, object->init(std::forward<Args>(args)...));
}

// A strong reference: retains while it holds the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor)
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

// A non-owning reference that reads null once the object is destroyed.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { assign(p); }  // NOLINT(google-explicit-constructor)
    WeakPtr(const WeakPtr& o) { copyFrom(o); }
    WeakPtr& operator=(const WeakPtr& o) {
        if (this != &o) {
            drop();
            copyFrom(o);
        }
        return *this;
    }
    WeakPtr& operator=(T* p) {
        drop();
        assign(p);
        return *this;
    }
    ~WeakPtr() { drop(); }

    T* get() const { return block_ && block_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { drop(); }

private:
    void assign(T* p) {
        if (!p) return;
        block_ = static_cast<Ref*>(p)->weakBlock();
        ++block_->weakCount;
        ptr_ = p;
    }
    void copyFrom(const WeakPtr& o) {
        block_ = o.block_;
        ptr_ = o.ptr_;
        if (block_) ++block_->weakCount;
    }
    void drop() {
        if (block_ && --block_->weakCount == 0 && !block_->attached) delete block_;
        block_ = nullptr;
        ptr_ = nullptr;
    }
    detail::WeakBlock* block_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace engine
