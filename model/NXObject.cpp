/*
 * Keeps objects in insertion order on a chain of nodes, and looks them up by address, position or
 * name. Freeing a node leaves its object alone, so the objects' owner must keep them alive while
 * the list is used. Walks, membership tests, indexing and most removals move the same cursor, so
 * using one of them inside a walk changes where that walk goes on.
 */
#include "model/NXObject.h"

#include "model/TextTools.h"

NXObject::~NXObject() = default;

NXListNode::~NXListNode() = default;

NXList::~NXList() {
    // Called from a destructor, this runs NXList's own Clear even if a subclass overrides it.
    Clear();
}

void NXList::Clear() {
    while (head != nullptr) {
        NXListNode* next = head->next;
        delete head;
        head = next;
    }
    tail = nullptr;
    current = nullptr;
}

// The cursor stays put: a walk still under way will reach the new object, one that has already run
// off the end will not.
void NXList::Add(NXObject* object) {
    NXListNode* node = new NXListNode(object);
    if (head == nullptr) {
        head = node;
    } else {
        tail->next = node;
    }
    tail = node;
}

void NXList::Delete(NXObject* object) {
    if (head == nullptr) {
        return;
    }
    if (head->object == object) {
        NXListNode* removed = head;
        head = head->next;
        if (current == removed) {
            current = head;
        }
        if (tail == removed) {
            tail = nullptr;
        }
        delete removed;
        return;
    }
    NXListNode* previous = head;
    // The cursor does the searching. After removing B from A, B, C it rests on C, so a walk must
    // go on with CurrentElement; NextElement would skip C.
    current = head->next;
    while (current != nullptr && current->object != object) {
        previous = current;
        current = current->next;
    }
    if (current == nullptr) {
        return;
    }
    previous->next = current->next;
    // Without this step the next Add would link through a freed node.
    if (tail == current) {
        tail = previous;
    }
    delete current;
    current = previous->next;
}

NXListNode* NXList::IsMember(NXObject* object) {
    for (current = head; current != nullptr; current = current->next) {
        if (current->object == object) {
            return current;
        }
    }
    return nullptr;
}

NXObject* NXList::FirstElement() {
    if (head == nullptr) {
        return nullptr;
    }
    current = head;
    return current->object;
}

NXObject* NXList::NextElement() {
    if (current == nullptr) {
        return nullptr;
    }
    // Past the end the cursor stays null, so further calls keep returning null until something
    // sets it again.
    current = current->next;
    return current != nullptr ? current->object : nullptr;
}

NXObject* NXList::CurrentElement() const {
    return current != nullptr ? current->object : nullptr;
}

NXList& NXList::operator+=(const NXObject* object) {
    Add(const_cast<NXObject*>(object));
    return *this;
}

NXList& NXList::operator-=(const NXObject* object) {
    Delete(const_cast<NXObject*>(object));
    return *this;
}

NXObject* NXList::operator[](const int i) {
    // An index of zero or less gives the head.
    current = head;
    for (int k = 0; k < i && current != nullptr; ++k) {
        current = current->next;
    }
    return current != nullptr ? current->object : nullptr;
}

bool NXList::NameExists(const char* text) const {
    // Walks with its own pointer, so a walk in progress is not disturbed.
    for (NXListNode* node = head; node != nullptr; node = node->next) {
        const char* objectName = node->object != nullptr ? node->object->GetName() : nullptr;
        if (objectName != nullptr && text != nullptr && EqualIgnoringCase(objectName, text)) {
            return true;
        }
    }
    return false;
}
