import { useState, type ReactNode } from 'react';
import { useEscapeLayer } from '../chrome/useEscapeLayer';
import { useSettings } from '../editor/settingsContext';
import { resolveAutoColor, type SettingKey, type SettingsValues } from '../editor/settingsSchema';
import { useUiText } from '../editor/uiLanguage';
import { settingColorFromText, settingNumberFromText } from './settingsCategories';
import styles from './SettingsDialog.module.css';

/*
 * The rows of the settings dialog: each bound to one setting and writing it at once, with no
 * Apply step.
 */

type KeysOf<Value> = { [Key in SettingKey]: SettingsValues[Key] extends Value ? Key : never }[SettingKey];

interface RowProps {
  label: string;
  note?: ReactNode;
}

/** A labelled row; one holding more than one control is no label element, so a click on its text reaches none of them. */
function SettingRow({ label, note, children, single = true }: RowProps & { children: ReactNode; single?: boolean }) {
  const Row = single ? 'label' : 'div';
  return (
    <Row className={styles.row}>
      <span className={styles.rowLabel}>
        {label}
        {note && <span className={styles.note}>{note}</span>}
      </span>
      <span className={styles.rowControl}>{children}</span>
    </Row>
  );
}

export function SettingSection({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className={styles.section}>
      <h3 className={styles.sectionTitle}>{title}</h3>
      {children}
    </section>
  );
}

export function SettingNote({ children }: { children: ReactNode }) {
  return <p className={styles.note}>{children}</p>;
}

export function SettingSelect<Key extends KeysOf<string>>({
  settingKey,
  options,
  ...row
}: RowProps & { settingKey: Key; options: readonly { value: SettingsValues[Key]; label: string }[] }) {
  const { settings, setSetting } = useSettings();
  return (
    <SettingRow {...row}>
      <select
        data-setting={settingKey}
        value={settings[settingKey]}
        onChange={(event) => setSetting(settingKey, event.target.value as SettingsValues[Key])}
      >
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
    </SettingRow>
  );
}

/** A number field: what is typed is rounded, held to min..max and stored; text that is no number changes nothing. */
export function SettingNumber({ settingKey, min, max, ...row }: RowProps & { settingKey: KeysOf<number>; min: number; max: number }) {
  const { settings, setSetting } = useSettings();
  return (
    <SettingRow {...row}>
      <input
        type="number"
        data-setting={settingKey}
        min={min}
        max={max}
        value={settings[settingKey]}
        onChange={(event) => {
          const value = settingNumberFromText(event.target.value, min, max);
          if (value !== null) setSetting(settingKey, value);
        }}
      />
    </SettingRow>
  );
}

export function SettingCheckbox({ settingKey, ...row }: RowProps & { settingKey: KeysOf<boolean> }) {
  const { settings, setSetting } = useSettings();
  return (
    <SettingRow {...row}>
      <input
        type="checkbox"
        data-setting={settingKey}
        checked={settings[settingKey] === true}
        onChange={(event) => setSetting(settingKey, event.target.checked)}
      />
    </SettingRow>
  );
}

/** A checkbox over something the window holds for this run only (never stored). */
export function ViewToggleCheckbox({ checked, onToggle, name, ...row }: RowProps & { checked: boolean; onToggle: () => void; name: string }) {
  return (
    <SettingRow {...row}>
      <input type="checkbox" data-view-toggle={name} checked={checked} onChange={onToggle} />
    </SettingRow>
  );
}

export function SettingText({ settingKey, ...row }: RowProps & { settingKey: KeysOf<string> }) {
  const { settings, setSetting } = useSettings();
  return (
    <SettingRow {...row}>
      <input type="text" data-setting={settingKey} value={settings[settingKey]} onChange={(event) => setSetting(settingKey, event.target.value)} />
    </SettingRow>
  );
}

type ColorKey = 'grid.color' | 'grid.base.color' | 'iso.guide.color' | 'checker.color1' | 'checker.color2' | 'onion.prevColor' | 'onion.nextColor';

/**
 * A colour as a swatch and a hex field. Typing edits a draft that leaving the field or Enter
 * commits when it is a colour; Escape drops it without reaching the dialog.
 */
function ColorField({
  settingKey,
  label,
  shown,
  disabled,
  onCommit,
}: {
  settingKey: ColorKey;
  label: string;
  shown: string;
  disabled: boolean;
  onCommit: (colour: string) => void;
}) {
  const [draft, setDraft] = useState<string | null>(null);
  useEscapeLayer(() => setDraft(null), draft !== null);
  const commit = () => {
    if (draft === null) return;
    const colour = settingColorFromText(draft);
    if (colour !== null) onCommit(colour);
    setDraft(null);
  };
  return (
    <span className={styles.colorField}>
      <span className={`checker ${styles.swatch}`}>
        <span style={{ background: shown }} />
      </span>
      <input
        type="text"
        data-setting={settingKey}
        aria-label={label}
        spellCheck={false}
        disabled={disabled}
        value={draft ?? shown}
        onChange={(event) => setDraft(event.target.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === 'Enter') commit();
        }}
      />
    </span>
  );
}

export function SettingColor({ settingKey, ...row }: RowProps & { settingKey: ColorKey }) {
  const { settings, setSetting } = useSettings();
  return (
    <SettingRow {...row}>
      <ColorField settingKey={settingKey} label={row.label} shown={settings[settingKey]} disabled={false} onCommit={(colour) => setSetting(settingKey, colour)} />
    </SettingRow>
  );
}

/** A colour that may follow the editor's own look ("auto"); unchecking keeps the colour it stood for. */
export function SettingAutoColor({ settingKey, ...row }: RowProps & { settingKey: ColorKey }) {
  const text = useUiText();
  const { settings, setSetting } = useSettings();
  const value = settings[settingKey];
  const resolved = resolveAutoColor(settingKey, value);
  const auto = value === 'auto';
  return (
    <SettingRow {...row} single={false}>
      <ColorField settingKey={settingKey} label={row.label} shown={resolved} disabled={auto} onCommit={(colour) => setSetting(settingKey, colour)} />
      <label className={styles.autoColor}>
        <input
          type="checkbox"
          data-setting-auto={settingKey}
          checked={auto}
          onChange={(event) => setSetting(settingKey, event.target.checked ? 'auto' : resolved)}
        />
        {text['settings.colorAuto']}
      </label>
    </SettingRow>
  );
}
