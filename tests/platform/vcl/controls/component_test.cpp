// Components belong to their owner: it destroys them, the last made first, and each exactly
// once, whichever way they go. A form relies on this to take its controls with it, also when
// its building failed halfway.

#include "platform/vcl/controls/TComponent.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

class Tracked : public TComponent {
public:
    Tracked(TComponent* owner, Log& log, std::string name) : TComponent(owner), m_log(log) {
        set_Name(std::move(name));
    }
    ~Tracked() override { m_log.push_back(Name()); }

private:
    Log& m_log;
};

TEST(ComponentOwnership, OwnerDestroysItsComponentsLastMadeFirst) {
    Log log;
    {
        TComponent owner(nullptr);
        new Tracked(&owner, log, "a");
        auto* b = new Tracked(&owner, log, "b");
        new Tracked(b, log, "b1");
        new Tracked(&owner, log, "c");
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // b's own destructor runs while its components are still there for it to use.
    EXPECT_EQ(log, (Log{"c", "b", "b1", "a"}));
}

TEST(ComponentOwnership, ComponentDestroyedBeforeItsOwnerLeavesIt) {
    Log log;
    {
        TComponent owner(nullptr);
        new Tracked(&owner, log, "a");
        delete new Tracked(&owner, log, "b");
        new Tracked(&owner, log, "c");
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.FindComponent("b"), nullptr);
    }
    EXPECT_EQ(log, (Log{"b", "c", "a"}));
}

TEST(ComponentOwnership, ConstructorThatThrowsLeavesTheOwnerAsItWas) {
    struct Failing : TComponent {
        explicit Failing(TComponent* owner) : TComponent(owner) { throw std::runtime_error("no"); }
    };
    TComponent owner(nullptr);
    EXPECT_THROW(new Failing(&owner), std::runtime_error);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ComponentOwnership, FindComponentLooksAmongTheOwnedByExactName) {
    Log log;
    TComponent owner(nullptr);
    auto* a = new Tracked(&owner, log, "Label1");
    new Tracked(a, log, "Inner");
    EXPECT_EQ(owner.FindComponent("Label1"), a);
    EXPECT_EQ(owner.FindComponent("label1"), nullptr);
    EXPECT_EQ(owner.FindComponent("Inner"), nullptr);
}

} // namespace
} // namespace vcl::test
