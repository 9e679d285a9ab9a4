#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/dos_files.h"

namespace gridly {

namespace {

constexpr size_t kAttributeOffset = 21;
constexpr size_t kTimeOffset = 22;
constexpr size_t kDateOffset = 24;
constexpr size_t kSizeOffset = 26;
constexpr size_t kNameOffset = 30;
constexpr size_t kNameRoom = 13;  // 12 characters and a NUL

uint16_t word(const SearchState& state, size_t offset) {
  return static_cast<uint16_t>(state.dta[offset] | (state.dta[offset + 1] << 8));
}

void storeWord(SearchState& state, size_t offset, uint32_t value) {
  state.dta[offset] = static_cast<uint8_t>(value & 0xFF);
  state.dta[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

void storeEntry(SearchState& state, const DirectoryEntry& entry) {
  state.dta[kAttributeOffset] = entry.attributes;
  storeWord(state, kTimeOffset, entry.time);
  storeWord(state, kDateOffset, entry.date);
  storeWord(state, kSizeOffset, entry.size & 0xFFFF);
  storeWord(state, kSizeOffset + 2, entry.size >> 16);
  std::memset(&state.dta[kNameOffset], 0, kNameRoom);
  std::memcpy(&state.dta[kNameOffset], entry.name.data(),
              std::min(entry.name.size(), kNameRoom - 1));
}

std::string entryName(const SearchState& state) {
  std::string name;
  for (size_t i = kNameOffset; i < kNameOffset + kNameRoom && state.dta[i] != 0; ++i) {
    name.push_back(static_cast<char>(state.dta[i]));
  }
  return name;
}

std::string entryDate(const SearchState& state) {
  const uint16_t date = word(state, kDateOffset);
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", (date >> 5) & 0x0F, date & 0x1F,
                1980 + (date >> 9));
  return text;
}

std::string entryTime(const SearchState& state) {
  const uint16_t time = word(state, kTimeOffset);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time >> 11, (time >> 5) & 0x3F,
                (time & 0x1F) * 2);
  return text;
}

const DirectoryEntry* currentEntry(const SearchState& state) {
  if (state.next == 0 || state.next > state.matches.size()) return nullptr;
  return &state.matches[state.next - 1];
}

}  // namespace gridly
