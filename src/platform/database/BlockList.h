#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::db {

// Values kept in blocks of a fixed size that never move, the first growing from small: a list
// that grows one value at a time never copies what it holds nor leaves the freed room of a
// doubling behind it, so a read holds little more than its values at its peak.
template <typename T> class BlockList {
  public:
    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    const T& operator[](size_t index) const
    {
        return blocks[index >> blockBits][index & lastInBlock];
    }
    T& operator[](size_t index) { return blocks[index >> blockBits][index & lastInBlock]; }

    void push_back(const T& value)
    {
        const size_t block = count >> blockBits;
        const size_t offset = count & lastInBlock;
        if (block == blocks.size())
            blocks.emplace_back();
        std::vector<T>& values = blocks[block];
        // The first block doubles up to a whole block; every later one is whole at once.
        if (offset == values.capacity())
            values.reserve(block == 0 ? std::min(std::max<size_t>(offset * 2, 8), blockSize)
                                      : blockSize);
        values.push_back(value);
        ++count;
    }

    // Values past the old size are T().
    void resize(size_t newSize)
    {
        while (count > newSize)
            pop_back();
        while (count < newSize)
            push_back(T());
    }

    void erase(size_t index)
    {
        for (size_t next = index + 1; next < count; ++next)
            (*this)[next - 1] = (*this)[next];
        pop_back();
    }

    // Gives back the room past the last value of the last block.
    void shrink_to_fit()
    {
        if (!blocks.empty())
            blocks.back().shrink_to_fit();
        blocks.shrink_to_fit();
    }

    size_t capacity() const
    {
        size_t total = 0;
        for (const std::vector<T>& block : blocks)
            total += block.capacity();
        return total;
    }

    // The place of the first value equal to `value`; size() when none is.
    size_t indexOf(const T& value) const
    {
        for (size_t block = 0; block < blocks.size(); ++block) {
            const std::vector<T>& values = blocks[block];
            const auto found = std::find(values.begin(), values.end(), value);
            if (found != values.end())
                return (block << blockBits) + size_t(found - values.begin());
        }
        return count;
    }

  private:
    static constexpr size_t blockBits = 12;
    static constexpr size_t blockSize = size_t(1) << blockBits;
    static constexpr size_t lastInBlock = blockSize - 1;

    void pop_back()
    {
        --count;
        blocks.back().pop_back();
        if (blocks.back().empty())
            blocks.pop_back();
    }

    std::vector<std::vector<T>> blocks;
    size_t count = 0;
};

} // namespace platform::db
