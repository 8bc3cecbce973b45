// The page links its own small demangler (web/PlainClassDemangler.cpp) in place of libc++abi's,
// and so does the wasm test program: class names come out as the full demangler spells them, and
// what it cannot spell is refused, so that callers keep the mangled name. On the desktop the
// same cases run against the system's demangler.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"

namespace demangler_test {
class Plain {};
namespace inner {
struct Nested {};
}  // namespace inner
}  // namespace demangler_test

namespace {
struct Hidden {};

class ProbeComponent : public engine::Component {};

std::string Demangled(const char* mangled, int& status) {
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return text ? text.get() : "";
}

TEST(PlainClassDemanglerTest, SpellsClassNamesWithTheirNamespaces) {
    const struct {
        const char* mangled;
        const char* spelled;
    } cases[] = {
        {typeid(demangler_test::Plain).name(), "demangler_test::Plain"},
        {typeid(demangler_test::inner::Nested).name(), "demangler_test::inner::Nested"},
        {typeid(Hidden).name(), "(anonymous namespace)::Hidden"},
        {"7Crowned", "Crowned"},
    };
    for (const auto& each : cases) {
        int status = 1;
        EXPECT_EQ(Demangled(each.mangled, status), each.spelled) << each.mangled;
        EXPECT_EQ(status, 0) << each.mangled;
    }
}

TEST(PlainClassDemanglerTest, RefusesWhatIsNoName) {
    for (const char* mangled : {"", "N3fooE4tail", "3fo", "NE", "0x", "N3foo"}) {
        int status = 0;
        EXPECT_EQ(Demangled(mangled, status), "") << mangled;
        EXPECT_NE(status, 0) << mangled;
    }
    int status = 0;
    EXPECT_EQ(abi::__cxa_demangle(nullptr, nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, -3);
}

TEST(PlainClassDemanglerTest, GrowsTheCallersBuffer) {
    std::size_t length = 2;
    char* buffer = static_cast<char*>(std::malloc(length));
    int status = 1;
    buffer =
        abi::__cxa_demangle(typeid(demangler_test::inner::Nested).name(), buffer, &length, &status);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(buffer), "demangler_test::inner::Nested");
    EXPECT_GE(length, std::string(buffer).size() + 1);
    std::free(buffer);
}

TEST(PlainClassDemanglerTest, NamesAComponentByItsClass) {
    ProbeComponent component;
    EXPECT_EQ(component.TypeName(), "ProbeComponent");
}

#ifdef __EMSCRIPTEN__
TEST(PlainClassDemanglerTest, LeavesTemplatesAndFunctionsMangled) {
    for (const char* mangled : {"N3std6vectorIiEE", "_Z3foov", "i", "St6string"}) {
        int status = 0;
        EXPECT_EQ(Demangled(mangled, status), "") << mangled;
        EXPECT_EQ(status, -2) << mangled;
    }
}
#endif

}  // namespace
