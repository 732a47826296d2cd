#pragma once
#include <cstdint>

// The buttons the table's alert shows.
enum class ButtonType : std::int32_t { Stand = 1, Hit = 2, Ok = 3, Deposit = 4 };
