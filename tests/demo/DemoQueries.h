#pragma once

#include <cstdint>
#include <string>

#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace demotest {

// The first column of the query's first row as a number; `order` binds parameter 1 when given.
inline std::int64_t Count(platform::store::Database& db, const std::string& sql,
                          const std::string& order = "") {
    platform::store::Statement query = db.Prepare(sql);
    if (!order.empty()) query.Bind(1, order);
    query.Step();
    return query.Column(0).ToInt64();
}

}  // namespace demotest
