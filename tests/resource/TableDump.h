#pragma once
// A text dump of every configuration table held by the database, one line per record with
// the fields that differ from a new record's, for comparing the tables of two readers.
#include <string>

namespace zel {
class ResourceManager;
}

namespace zel::test {

std::string dumpTables(const ResourceManager& rm);

}  // namespace zel::test
