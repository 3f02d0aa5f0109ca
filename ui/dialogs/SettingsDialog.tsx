import { useCallback, useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import { useSettings } from '../editor/settingsContext';
import type { SettingKey, SettingsValues } from '../editor/settingsSchema';
import { useUiText } from '../editor/uiLanguage';
import { appVersion } from '../io/appVersion';
import { AgentSettingsPane } from './AgentSettingsPane';
import { KeymapEditor } from './KeymapEditor';
import { categoryReset, settingsCategories, settingsCategoryLabelKeys, type SettingsCategory } from './settingsCategories';
import styles from './SettingsDialog.module.css';
import { ColorPane, DisplayPane, InputPane, IsoPane, type IsoViewToggles } from './SettingsPanes';

export interface SettingsDialogProps extends IsoViewToggles {
  onClose: () => void;
}

/**
 * The preferences window: a category list on the left, the chosen category's settings on the
 * right. Every change is stored at once; each category can be put back to its defaults.
 */
export function SettingsDialog({ onClose, ...isoToggles }: SettingsDialogProps) {
  const text = useUiText();
  const { extras, setSetting, setExtras } = useSettings();
  const [category, setCategory] = useState<SettingsCategory>('display');
  const [keymapBusy, setKeymapBusy] = useState(false);
  const onBusyChange = useCallback((busy: boolean) => setKeymapBusy(busy), []);

  const reset = () => {
    const { values, extras: patch } = categoryReset(category, extras);
    for (const [key, value] of Object.entries(values) as [SettingKey, SettingsValues[SettingKey]][]) setSetting(key, value);
    if (Object.keys(patch).length > 0) setExtras(patch);
  };

  return (
    <Dialog
      title={text['settings.title']}
      titleHidden
      width={780}
      // While a key is being captured, Escape ends the capture first; the dialog stays.
      onDismiss={() => {
        if (!keymapBusy) onClose();
      }}
      footer={
        <>
          <Button variant="secondary" size="sm" data-settings-reset onClick={reset}>
            {text['settings.resetCategory']}
          </Button>
          <span className={styles.spacer} />
          <span className={styles.version}>Ulo Editor v{appVersion}</span>
          <Button variant="primary" size="sm" autoFocus onClick={onClose}>
            {text['tab.close']}
          </Button>
        </>
      }
    >
      <div className={styles.frame}>
        <nav className={styles.nav}>
          <h2 className={styles.navTitle}>{text['settings.title']}</h2>
          {settingsCategories.map((name) => (
            <button
              key={name}
              type="button"
              className={styles.navButton}
              data-settings-category={name}
              data-active={name === category}
              aria-current={name === category ? 'page' : undefined}
              onClick={() => setCategory(name)}
            >
              {text[settingsCategoryLabelKeys[name]]}
            </button>
          ))}
        </nav>
        <div className={styles.pane} data-settings-pane={category}>
          {category === 'display' && <DisplayPane />}
          {category === 'input' && <InputPane />}
          {category === 'iso' && <IsoPane {...isoToggles} />}
          {category === 'keymap' && <KeymapEditor onBusyChange={onBusyChange} />}
          {category === 'color' && <ColorPane />}
          {category === 'agent' && <AgentSettingsPane />}
        </div>
      </div>
    </Dialog>
  );
}
