// The one loop that turns the catalogue's tables into registry nodes, and the family frame
// around it that every builder uses.
#pragma once

#include "catalogue/rows.h"
#include "imilib/regserver.h"

#include <cstdint>
#include <span>

namespace catalogue {

// The current server; throws CResultException(E_FAIL) when there is none.
IMILib::CTagsRegistryServer& CurrentServer();

// Makes the root the cursor top, then adds the family container and pushes it.
IMILib::CTagsRegNodeContainer* BeginFamily(IMILib::CTagsRegistryServer& server, std::uint32_t number,
                                           const char* name, const char* description);
// Pops the family; the cursor stack again holds the root alone.
void EndFamily(IMILib::CTagsRegistryServer& server);

// One node below the cursor top: a tag, or an enumeration with its labels in table order,
// with the row's text hooks.
IMILib::CTagsRegNodeTag* AddRow(IMILib::CTagsRegistryServer& server, const TagRow& row);

// The group container below the cursor top and one node per row, in row order.
IMILib::CTagsRegNodeContainer* BuildGroup(IMILib::CTagsRegistryServer& server, const GroupDef& group);

// BeginFamily, every group in order, EndFamily.
void BuildFamily(IMILib::CTagsRegistryServer& server, std::uint32_t number, const char* name,
                 const char* description, std::span<const GroupDef> groups);

}  // namespace catalogue
