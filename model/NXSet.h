#ifndef TAVIK_MODEL_NXSET_H
#define TAVIK_MODEL_NXSET_H

#include <ostream>

#include "model/NXObject.h"

class Data;
class NEXUSReader;

// NXSet is a named set of 1-based element numbers that reads and writes its NEXUS
// definition ("[*] name [(STANDARD)] = members ;"). Subclasses decide what the numbers
// stand for. The model knows no NEXUS text: Read and ReadName are defined with the NEXUS
// reader (nexus/NXSetReading.cpp) and Write with the NEXUS writer (formats/NEXUSWriter.cpp).
class NXSet : public NXObject {
  public:
    NXSet() = default;
    ~NXSet() override;

    virtual void AddElement(const int n) = 0;
    virtual void DeleteElement(const int n) = 0;
    virtual NXObject* FirstElement() = 0;
    virtual int GetCardinality() = 0;
    // The number of the element named `label`, or -2 when none has that name.
    virtual int GetElementFromLabel(const char* label) = 0;
    // Adds the members of the set named `name` read before; false when there is none.
    virtual bool AddMembersOfSet(const char* name) { return false; }
    virtual bool GetIsDefault() const { return isDefault; }
    virtual bool IsElement(const int n) = 0;
    virtual bool IsNull() const = 0;
    virtual NXObject* NextElement() = 0;
    // Reads the members up to ";" (elements outside 1 to max are ignored). Returns 0, or
    // 1 when the definition is malformed.
    virtual int Read(NEXUSReader& reader, int max);
    // Reads "[*] name [(STANDARD|VECTOR)] =". Returns 0; 1 for a token of the wrong kind;
    // 2 for the vector format, which is not supported; 12 when "=" is missing.
    virtual int ReadName(NEXUSReader& reader);
    virtual void SetIsDefault(bool value) { isDefault = value; }
    // Writes "[* ]name = members;" and a line feed.
    virtual void Write(std::ostream& out);
    virtual NXSet& operator+=(const int n);
    virtual NXSet& operator-=(const int n);
    // Writes a blank and the number of each member.
    virtual void WriteSet(std::ostream& out) = 0;

    int GetFormat() const { return format; }

  protected:
    int format = 0;
    int cardinality = 0;
    bool isDefault = false;

  private:
    void AddRange(int first, int last, int step, int max);
};

// NXListSet holds its members as a list of objects it does not own.
class NXListSet : public NXSet {
  public:
    NXObject* FirstElement() override { return members.FirstElement(); }
    int GetCardinality() override;
    int GetElementFromLabel(const char* label) override;
    bool IsNull() const override { return members.IsEmpty(); }
    NXObject* NextElement() override { return members.NextElement(); }
    void WriteSet(std::ostream& out) override;

    virtual void AddNXElement(NXObject* object) { members.Add(object); }
    virtual void DeleteNXElement(NXObject* object) { members.Delete(object); }
    virtual NXObject* CurrentElement() const { return members.CurrentElement(); }
    virtual bool IsNXElement(NXObject* object) { return members.IsMember(object) != nullptr; }
    virtual void NullSet() { members.Clear(); }

  private:
    NXList members;
};

// NXCharSet is a set of characters of one matrix, addressed by 1-based character number.
// Its members are the matrix's Character objects, so the set follows them when columns are
// reordered. The matrix is not owned.
class NXCharSet : public NXListSet {
  public:
    NXCharSet() = default;

    // Adds character n; numbers that name no character of the matrix are ignored.
    void AddElement(const int n) override;
    void DeleteElement(const int n) override;
    bool IsElement(const int n) override;
    // The number of the character of that name (without regard to case; an underscore
    // matches a blank), or -2.
    int GetElementFromLabel(const char* label) override;
    bool AddMembersOfSet(const char* name) override;

    virtual void SetData(Data* matrix) { data = matrix; }
    // The character sets read before this one, which its definition may name.
    void SetEarlierSets(NXList* sets) { earlierSets = sets; }

  private:
    NXObject* CharacterNumber(int n) const;

    Data* data = nullptr;
    NXList* earlierSets = nullptr;
};

#endif
