#pragma once
// Reads enhanced-metafile bytes back: the record walk and the header's fields. Nothing here
// trusts the bytes: sizes are checked against the data before anything is read.
#include "render/uEmfRecords.h"

#include <string>
#include <string_view>
#include <vector>

struct TEmfRecordView {
    uint32_t Type = 0;
    uint32_t Size = 0;
    size_t Offset = 0;     // from the start of the metafile
    std::string_view Data; // the whole record, type and size included
};

struct TEmfHeaderInfo {
    TEmfRect Bounds; // device units
    TEmfRect Frame;  // 0.01 mm
    uint32_t Bytes = 0;
    uint32_t Records = 0;
    uint16_t Handles = 0;
    int32_t DeviceWidth = 0, DeviceHeight = 0; // reference device, pixels
    int32_t DeviceMmWidth = 0, DeviceMmHeight = 0;
    std::u16string Description;
};

// The records in file order, walked by their size fields. The walk stops after EMR_EOF, at a size
// below 8 or one that runs past the data. Empty when the bytes do not begin with a metafile header.
std::vector<TEmfRecordView> WalkEmfRecords(std::string_view bytes);

// The header record's fields; false when the bytes do not begin with a valid header.
bool ReadEmfHeader(std::string_view bytes, TEmfHeaderInfo& info);

// Little-endian field access inside a record; 0 when the field lies outside it.
uint32_t EmfU32(std::string_view data, size_t offset);
int32_t EmfI32(std::string_view data, size_t offset);
uint16_t EmfU16(std::string_view data, size_t offset);
float EmfF32(std::string_view data, size_t offset);
