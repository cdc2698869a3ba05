#pragma once

// Lets a function that returns a resource through a pointer fill a std::unique_ptr: Open(OutPointer(key)). The owner
// takes the resource at the end of the full expression.
template <class Owner>
class OutPointer {
public:
    explicit OutPointer(Owner& owner) : m_owner(owner) {}
    OutPointer(const OutPointer&) = delete;
    ~OutPointer() { m_owner.reset(m_raw); }

    operator typename Owner::pointer *() { return &m_raw; }

private:
    Owner& m_owner;
    typename Owner::pointer m_raw = nullptr;
};
