#pragma once

#include <string>

#include "foundation/http_access.h"

// What the definitions notice says when an update did not update: the cause, as it was.

// The text for a request of the update that brought no whole answer.
std::string NoticeOfFailedAnswer(const TextAnswer& answer);

// The text for a whole answer that is no update: no date, no package, a date in the future.
std::string NoticeOfUnusableAnswer();

// The text for a package that would leave a kind of definitions without a single record.
std::string NoticeOfEmptyingPackage();
