#pragma once
// What another program does to a file while this one reads it, through the stamped reader's hook,
// for one scope: change gets the number of each read of that path, counted from 1.
#include "model/uFileStamp.h"

#include <functional>
#include <string>
#include <utility>

class WhileReading {
public:
    WhileReading(std::string path, std::function<void(int read)> change) {
        StampedReadHook() = [path = std::move(path), change = std::move(change),
                             reads = 0](const std::string& p) mutable {
            if (p == path) change(++reads);
        };
    }
    ~WhileReading() { StampedReadHook() = nullptr; }
    WhileReading(const WhileReading&) = delete;
    WhileReading& operator=(const WhileReading&) = delete;
};
