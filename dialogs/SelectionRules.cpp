/*
 * Builds the text that stands for each found device in the selection dialog, keeping list order so
 * that Locator::OnConfigure can use the chosen index directly on its device list.
 */
#include "dialogs/SelectionRules.h"

#include "protocol/MacText.h"

namespace fernwick {

std::string SelectionLabel(const DeviceEntry& entry) {
    const DeviceRecord& record = entry.m_record;
    return FormatMac(record.mac()) + " - " + record.location() + " - " + record.description();
}

std::vector<std::string> SelectionLabels(const DeviceList& devices) {
    std::vector<std::string> labels;
    labels.reserve(devices.size());
    for (const DeviceEntry& entry : devices) {
        labels.push_back(SelectionLabel(entry));
    }
    return labels;
}

}  // namespace fernwick
