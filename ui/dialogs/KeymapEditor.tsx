import { useEffect, useMemo, useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import { useEscapeLayer } from '../chrome/useEscapeLayer';
import { acceleratorFromEvent } from '../editor/accelerator';
import { formatAccelerator } from '../editor/acceleratorDisplay';
import { capturedBindingPatch, keymapConflicts, presetPatch } from '../editor/keymapEditing';
import { springToolCommands } from '../editor/keymapTable';
import { isMacPlatform } from '../editor/macPlatform';
import { resolveKeymap } from '../editor/resolveKeymap';
import { useSettings } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import { DialogActions } from './DialogActions';
import { keymapCommandLabelKeys, keymapGroups } from './keymapGroups';
import { SettingSection } from './SettingRows';
import styles from './SettingsDialog.module.css';

const presets = [
  { name: 'ulo', label: 'settings.keymap.presetUlo' },
  { name: 'aseprite', label: 'settings.keymap.presetAseprite' },
] as const;
type Preset = (typeof presets)[number];

/** What the editor is busy with, which Escape ends before it may close the dialog. */
export interface KeymapEditorBusy {
  onBusyChange: (busy: boolean) => void;
}

/**
 * Rebinds the keymap's commands: a key button captures the next key press, presets replace the
 * whole keymap after a confirmation, and shared keys are named on both rows. Only bindings that
 * differ from the defaults are stored.
 */
export function KeymapEditor({ onBusyChange }: KeymapEditorBusy) {
  const text = useUiText();
  const { extras, setExtras } = useSettings();
  const keymap = useMemo(() => resolveKeymap(extras), [extras]);
  const conflicts = useMemo(() => keymapConflicts(keymap), [keymap]);
  const platform = isMacPlatform() ? 'mac' : 'other';
  const [capturing, setCapturing] = useState<string | null>(null);
  const [pendingPreset, setPendingPreset] = useState<Preset | null>(null);
  const labelOf = (command: string) => {
    const key = keymapCommandLabelKeys.get(command);
    return key === undefined ? command : text[key];
  };

  useEffect(() => onBusyChange(capturing !== null || pendingPreset !== null), [capturing, pendingPreset, onBusyChange]);
  useEscapeLayer(() => setCapturing(null), capturing !== null);
  useEffect(() => {
    if (capturing === null) return;
    // Every key goes to the capture, before the window's own shortcuts see it.
    const onKeyDown = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.key === 'Escape') {
        setCapturing(null);
        return;
      }
      const captured = acceleratorFromEvent(event);
      if (captured === null) return;
      setExtras(capturedBindingPatch(capturing, keymap.get(capturing) ?? [], captured));
      setCapturing(null);
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [capturing, keymap, setExtras]);

  const showsFnNote = platform === 'mac' && [...keymap.values()].some((bindings) => bindings.some((binding) => /^F\d+$/.test(binding)));
  return (
    <div className={styles.keymap}>
      <div className={styles.presets}>
        <span className={styles.rowLabel}>{text['settings.keymap.preset']}</span>
        {presets.map((preset) => (
          <Button key={preset.name} variant="secondary" size="sm" data-keymap-preset={preset.name} onClick={() => setPendingPreset(preset)}>
            {text[preset.label]}
          </Button>
        ))}
      </div>
      {keymapGroups.map((group) => (
        <SettingSection key={group.label} title={text[group.label]}>
          {group.commands.map((command) => {
            const bindings = keymap.get(command) ?? [];
            const conflict = conflicts.get(command);
            const label = labelOf(command);
            return (
              <div key={command} className={styles.keymapRow} data-keymap-row={command}>
                <span className={styles.rowLabel}>
                  {label}
                  {springToolCommands.has(command) && <span className={styles.tag}>{text['settings.keymap.springHint']}</span>}
                  {conflict !== undefined && (
                    <span className={styles.conflict} data-keymap-conflict>
                      {text['settings.keymap.conflict'](labelOf(conflict))}
                    </span>
                  )}
                  {bindings.length > 1 && (
                    <span className={styles.note}>
                      {text['settings.keymap.alias'](bindings
                        .slice(1)
                        .map((binding) => formatAccelerator(binding, platform))
                        .join(' / '))}
                    </span>
                  )}
                </span>
                <button
                  type="button"
                  className={styles.keyButton}
                  data-capturing={capturing === command}
                  aria-label={text['settings.keymap.rebindAria'](label)}
                  onClick={() => setCapturing((current) => (current === command ? null : command))}
                >
                  {capturing === command ? text['settings.keymap.capturing'] : bindings[0] === undefined ? '—' : formatAccelerator(bindings[0], platform)}
                </button>
              </div>
            );
          })}
        </SettingSection>
      ))}
      {showsFnNote && <p className={styles.note}>{text['settings.keymap.fnKeyNote']}</p>}
      <SettingSection title={text['settings.keymap.reservedTitle']}>
        {(
          [
            ['↩', 'settings.keymap.reservedEnter'],
            ['Esc', 'settings.keymap.reservedEscape'],
            ['Space', 'settings.keymap.reservedSpace'],
            ['← → ↑ ↓', 'settings.keymap.reservedArrows'],
          ] as const
        ).map(([keys, label]) => (
          <div key={keys} className={styles.keymapRow}>
            <span className={styles.rowLabel}>{text[label]}</span>
            <kbd className={styles.reservedKey}>{keys}</kbd>
          </div>
        ))}
        <p className={styles.note}>{text['settings.keymap.reservedNote']}</p>
      </SettingSection>
      {pendingPreset && (
        <Dialog
          title={text['settings.keymap.preset']}
          onDismiss={() => setPendingPreset(null)}
          footer={
            <DialogActions
              confirmLabel={text['settings.keymap.presetApply']}
              onConfirm={() => {
                setExtras(presetPatch(pendingPreset.name));
                setPendingPreset(null);
              }}
              onCancel={() => setPendingPreset(null)}
              autoFocus
            />
          }
        >
          {text['settings.keymap.presetConfirm'](text[pendingPreset.label])}
        </Dialog>
      )}
    </div>
  );
}
