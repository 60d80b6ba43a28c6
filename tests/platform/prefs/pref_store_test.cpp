// The store's behaviour as the game sees it, run against every backend so
// that the memory store used by tests cannot drift from the file store.

#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/log/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "pref_test_support.h"

namespace engine {
namespace {

using test::SameEntries;

// Runs one set of tests over two stores through the PrefStore interface, so both must give the
// same answers. Each backend is a type with a static Make, which the fixture calls to build a new
// store for every test. The memory backend ignores the directory and log it is handed; the other
// uses both.
struct MemoryBackend {
    static std::unique_ptr<PrefStore> Make(const test::ScratchDir&, Log&) {
        return std::make_unique<MemoryPrefStore>();
    }
};

// Keeps its database in the test's scratch directory, so tests do not see each other's keys.
struct SqliteBackend {
    static std::unique_ptr<PrefStore> Make(const test::ScratchDir& dir, Log& log) {
        return std::make_unique<SqlitePrefStore>(dir / "prefs.db", log);
    }
};

// The member order matters: the store is built from dir and log, so it comes after them, and being
// destroyed first it never outlives either.
template <class Backend>
class PrefStoreTest : public ::testing::Test {
protected:
    // An unexpected log message fails the test. The text is read only when the check fails, so
    // front() is not called on an empty list.
    void TearDown() override { EXPECT_TRUE(log.Pending().empty()) << log.Pending().front().text; }

    test::ScratchDir dir;
    Log log;
    std::unique_ptr<PrefStore> store = Backend::Make(dir, log);
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Names the variants in the test output, in place of plain indices.
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PrefStoreTest, Backends, BackendNames);

TYPED_TEST(PrefStoreTest, MissingKeysGiveTheDefaults) {
    // The fixture is a template, so its members have to be reached through this.
    PrefStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("money"));
    EXPECT_EQ(s.GetInt("money"), 0);
    EXPECT_EQ(s.GetInt("money", 7), 7);
    EXPECT_EQ(s.GetFloat("money"), 0.0f);
    EXPECT_EQ(s.GetFloat("money", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("money"), "");
    EXPECT_EQ(s.GetString("money", "none"), "none");
    // Reading with a default must not create the key.
    EXPECT_TRUE(s.Entries().empty());
}

TYPED_TEST(PrefStoreTest, StoresEachTypeExactly) {
    PrefStore& s = *this->store;
    s.SetInt("max", std::numeric_limits<std::int32_t>::max());
    s.SetInt("min", std::numeric_limits<std::int32_t>::min());
    s.SetFloat("tenth", 0.1f);
    // The smallest and largest floats would expose rounding through short decimal text or a flush
    // to zero.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("huge", std::numeric_limits<float>::max());
    s.SetFloat("negzero", -0.0f);
    s.SetString("task", "收银10次：0/10");
    s.SetString("empty", "");
    // The length is given because a plain literal would end at the zero byte. The store must keep
    // all three bytes.
    s.SetString("nul", std::string("a\0b", 3));

    EXPECT_EQ(s.GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(s.GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetFloat("huge"), std::numeric_limits<float>::max());
    // Negative zero equals zero, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(s.GetFloat("negzero")));
    EXPECT_EQ(s.GetString("task"), "收银10次：0/10");
    EXPECT_TRUE(s.HasKey("empty"));
    // An empty string is a stored value, so the default must not replace it.
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("nul"), std::string("a\0b", 3));
}

// Reading a key as another type than it holds gives the default, and writing
// it with another type replaces the type.
TYPED_TEST(PrefStoreTest, TypesDoNotMix) {
    PrefStore& s = *this->store;
    s.SetInt("n", 5);
    EXPECT_EQ(s.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("n", "x"), "x");
    s.SetString("n", "5");
    // The text "5" is not converted to a number.
    EXPECT_EQ(s.GetInt("n", -1), -1);
    EXPECT_EQ(s.GetString("n"), "5");
    s.SetFloat("n", 2.5f);
    EXPECT_EQ(s.GetString("n", "x"), "x");
    EXPECT_EQ(s.GetFloat("n"), 2.5f);
    // Three writes with three types must leave one entry, not one for each type.
    ASSERT_EQ(s.Entries().size(), 1u);
    EXPECT_EQ(PrefTypeName(s.Entries()[0].value), "float");
}

TYPED_TEST(PrefStoreTest, KeysAreByteExact) {
    PrefStore& s = *this->store;
    s.SetInt("Coins", 1);
    s.SetInt("coins", 2);
    s.SetInt("coins ", 3);
    s.SetInt("caf\xc3\xa9", 4);   // é precomposed
    s.SetInt("cafe\xcc\x81", 5);  // e + combining acute: looks the same, another key
    EXPECT_EQ(s.GetInt("Coins"), 1);
    EXPECT_EQ(s.GetInt("coins"), 2);
    EXPECT_EQ(s.GetInt("coins "), 3);
    EXPECT_EQ(s.GetInt("caf\xc3\xa9"), 4);
    EXPECT_EQ(s.GetInt("cafe\xcc\x81"), 5);
    EXPECT_FALSE(s.HasKey("COINS"));
    // Five entries show that case, a trailing space and the two spellings of é each make a
    // separate key, with no folding or normalising.
    EXPECT_EQ(s.Entries().size(), 5u);
}

TYPED_TEST(PrefStoreTest, DeleteKeyAndDeleteAll) {
    PrefStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetFloat("b", 2.0f);
    s.SetString("c", "3");
    s.DeleteKey("b");
    s.DeleteKey("missing");  // no effect, no error
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetFloat("b", 9.0f), 9.0f);
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("c"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.Entries().empty());
    s.SetInt("a", 4);  // usable after a wipe
    EXPECT_EQ(s.GetInt("a"), 4);
}

TYPED_TEST(PrefStoreTest, EntriesListEveryKeyInByteOrder) {
    PrefStore& s = *this->store;
    s.SetString("中", "zh");
    s.SetInt("b", 2);
    s.SetFloat("a", 0.5f);
    s.SetInt("B", 1);
    // Capitals sort before small letters (0x42 before 0x61), and the Chinese key comes last
    // because its UTF-8 form starts with 0xE4. Comparing bytes as signed values would put it
    // first.
    const std::vector<PrefEntry> expected = {
        {"B", std::int32_t{1}}, {"a", 0.5f}, {"b", std::int32_t{2}}, {"中", std::string("zh")}};
    EXPECT_TRUE(SameEntries(s.Entries(), expected));
}

}  // namespace
}  // namespace engine
