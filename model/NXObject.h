#ifndef TAVIK_MODEL_NXOBJECT_H
#define TAVIK_MODEL_NXOBJECT_H

#include "model/OwnedText.h"

// NXObject is a named, numbered object: the common base of taxa, characters, states and
// named sets. It owns its name.
class NXObject {
  public:
    NXObject() = default;
    NXObject(const NXObject&) = default;
    NXObject& operator=(const NXObject&) = default;
    virtual ~NXObject();

    virtual int GetIndex() const { return index; }
    // The stored name, or null when the object has none.
    virtual const char* GetName() const { return name.Get(); }
    virtual void SetIndex(const int value) { index = value; }
    // Stores a copy of `text`; null clears the name.
    virtual void SetName(const char* text) { name.Set(text); }

  private:
    OwnedText name;
    int index = 0;
};

// NXListNode is one link of an NXList; it points at an object it does not own.
class NXListNode : public NXObject {
  public:
    explicit NXListNode(NXObject* item) : object(item) {}
    ~NXListNode() override;

    NXObject* object;
    NXListNode* next = nullptr;
};

// NXList is a singly linked list of objects with one cursor shared by every walking
// operation. It owns its nodes, never the objects they point at.
class NXList : public NXObject {
  public:
    NXList() = default;
    NXList(const NXList&) = delete;
    NXList& operator=(const NXList&) = delete;
    ~NXList() override;

    // Frees every node; the list becomes empty and the cursor null.
    virtual void Clear();
    // Appends the object at the end; duplicates are allowed.
    virtual void Add(NXObject* object);
    // Removes the first node holding `object`. Removing the head moves the cursor along
    // when it was on the head; otherwise the cursor ends on the node after the removed one
    // (null when there is none or when the object was not found).
    virtual void Delete(NXObject* object);
    // The node holding `object`, with the cursor left on it, or null.
    virtual NXListNode* IsMember(NXObject* object);
    // Moves the cursor to the head and returns its object; null (cursor unchanged) when empty.
    virtual NXObject* FirstElement();
    // Moves the cursor on and returns its object; null at the end or without a cursor.
    virtual NXObject* NextElement();
    virtual NXObject* CurrentElement() const;
    virtual bool IsEmpty() const { return head == nullptr; }
    virtual NXList& operator+=(const NXObject* object);
    virtual NXList& operator-=(const NXObject* object);
    // The object i nodes from the head (0-based, cursor left there), or null past the end.
    virtual NXObject* operator[](const int i);
    // True when some element's name equals `text` without regard to case.
    virtual bool NameExists(const char* text) const;

  private:
    NXListNode* head = nullptr;
    NXListNode* tail = nullptr;  // the last node, so that appending takes constant time
    NXListNode* current = nullptr;
};

#endif
