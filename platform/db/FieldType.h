// Data types of fields and parameters.
#pragma once

enum class FieldType { Unknown, String, Integer, Float, Currency, Boolean, Date, DateTime, Blob, Memo };
