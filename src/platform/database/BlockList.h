#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::db {

// Values kept in blocks of a fixed size that never move, each growing from small until whole: a
// list that grows one value at a time copies no more than its last block nor leaves the freed
// room of a doubling behind it, so a read holds little more than its values at its peak, however
// few they are (a file holds many lists, one per column).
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
        if (count == room)
            makeRoom();
        (*this)[count++] = value;
    }

    // The values of `from` at `indices` (any list of ints), in their order, appended; an index
    // past from's end reads as T(). Written a block's room at a time.
    template <typename Indices> void appendGathered(const BlockList& from, const Indices& indices)
    {
        appendMade(indices.size(), [&](size_t i) {
            const auto index = size_t(indices[i]);
            return index < from.count ? from[index] : T();
        });
    }

    // The values make(0), make(1) ... make(count - 1) appended, a block's room at a time.
    template <typename Make> void appendMade(size_t count, Make make)
    {
        for (size_t next = 0; next < count;) {
            if (this->count == room)
                makeRoom();
            const size_t run = std::min(count - next, room - this->count);
            T* to = &(*this)[this->count];
            for (size_t i = 0; i < run; ++i)
                to[i] = make(next + i);
            this->count += run;
            next += run;
        }
    }

    // Values past the old size are T().
    void resize(size_t newSize)
    {
        while (count > newSize)
            pop_back();
        while (count < newSize)
            push_back(T());
    }

    // The values at `ascending` (distinct places, in order) taken out at once, the others
    // closing up in their order: one pass over the values after the first that goes.
    void erase(const std::vector<size_t>& ascending)
    {
        for (size_t gone = 0; gone < ascending.size(); ++gone) {
            const size_t next = gone + 1 < ascending.size() ? ascending[gone + 1] : count;
            shiftDownBy(ascending[gone] + 1, next, gone + 1);
        }
        for (size_t gone = 0; gone < ascending.size(); ++gone)
            pop_back();
    }

    // The last sources.size() values taken to their places among the others at once: the value
    // at sources[i] (each a place in that tail) to places[i] (ascending, places once all are
    // in), the others keeping their order. One pass over the values from the first place on.
    void placeTail(const std::vector<size_t>& sources, const std::vector<size_t>& places)
    {
        std::vector<T> placing;
        placing.reserve(sources.size());
        for (const size_t source : sources)
            placing.push_back((*this)[source]);
        // From the last place: the values before it and after the place before move up by the
        // places still to fill.
        size_t kept = count - sources.size();
        for (size_t i = places.size(); i-- > 0;) {
            const size_t first = places[i] - i;
            shiftUpBy(first, kept, i + 1);
            kept = first;
            (*this)[places[i]] = placing[i];
        }
    }

    // Gives back the room past the last value.
    void shrink_to_fit()
    {
        if (blocks.empty())
            return;
        std::vector<T>& last = blocks.back();
        room -= last.size();
        last.resize(count - room);
        last.shrink_to_fit();
        room = count;
        blocks.shrink_to_fit();
    }

    size_t capacity() const
    {
        size_t total = 0;
        for (const std::vector<T>& block : blocks)
            total += block.capacity();
        return total;
    }

    // `visit(first, values, count)` for each run of values that lie side by side, in order: the
    // values from `first` on.
    template <typename Visit> void forEachRun(Visit visit) const
    {
        for (size_t block = 0, first = 0; first < count; ++block) {
            const size_t run = std::min(blocks[block].size(), count - first);
            visit(first, blocks[block].data(), run);
            first += run;
        }
    }

    // The places, ascending, of the values that are among `sought` (ascending, distinct), in one
    // pass that most values leave after a test of one bit.
    std::vector<size_t> placesOf(const std::vector<T>& sought) const
    {
        if (sought.empty())
            return {};
        quint64 lowBits = 0; // bit b set when a value sought is b in its last six bits
        for (const T& value : sought)
            lowBits |= quint64(1) << (quint64(value) & 63);
        std::vector<size_t> places;
        forEachRun([&](size_t first, const T* run, size_t count) {
            for (size_t i = 0; i < count; ++i)
                if ((lowBits >> (quint64(run[i]) & 63)) & 1 &&
                    std::binary_search(sought.cbegin(), sought.cend(), run[i]))
                    places.push_back(first + i);
        });
        return places;
    }

    // The place of the first value equal to `value`; size() when none is.
    size_t indexOf(const T& value) const
    {
        for (size_t index = 0; index < count; ++index)
            if ((*this)[index] == value)
                return index;
        return count;
    }

  private:
    static constexpr size_t blockBits = 12;
    static constexpr size_t blockSize = size_t(1) << blockBits;
    static constexpr size_t lastInBlock = blockSize - 1;

    // The last block doubles up to a whole block; the next starts small.
    void makeRoom()
    {
        constexpr size_t firstRoom = 8;
        if (blocks.empty() || blocks.back().size() == blockSize) {
            blocks.emplace_back(firstRoom);
            room += firstRoom;
            return;
        }
        std::vector<T>& last = blocks.back();
        const size_t grown = std::min(last.size() * 2, blockSize);
        room += grown - last.size();
        last.resize(grown);
        last.shrink_to_fit();
    }

    // Values [first, last) moved to [first + by, last + by), from the last, in runs that each
    // lie within one block at both ends.
    void shiftUpBy(size_t first, size_t last, size_t by)
    {
        while (last > first) {
            const size_t source = last - 1;
            const size_t run = std::min(
                {last - first, (source & lastInBlock) + 1, ((source + by) & lastInBlock) + 1});
            const T* fromEnd = &(*this)[source] + 1;
            std::move_backward(fromEnd - run, fromEnd, &(*this)[source + by] + 1);
            last -= run;
        }
    }

    // Values [first, last) moved to [first - by, last - by), in runs that each lie within one
    // block at both ends.
    void shiftDownBy(size_t first, size_t last, size_t by)
    {
        while (first < last) {
            const size_t target = first - by;
            const size_t run = std::min({last - first, blockSize - (first & lastInBlock),
                                         blockSize - (target & lastInBlock)});
            const T* from = &(*this)[first];
            std::move(from, from + run, &(*this)[target]);
            first += run;
        }
    }

    void pop_back()
    {
        --count;
        if (count + blocks.back().size() == room) {
            room -= blocks.back().size();
            blocks.pop_back();
        }
    }

    std::vector<std::vector<T>> blocks;
    size_t count = 0;
    size_t room = 0; // the values the blocks can hold
};

} // namespace platform::db
