import { bitmapFonts, listBitmapFonts } from '../core/raster/bitmapFonts';
import type { UiTextKey } from '../resources/uiTextCatalog';
import { useUiText } from '../editor/uiLanguage';
import { NumberStepper } from './NumberStepper';
import { ChoiceGroup, OptionGroupBox } from './optionControls';
import type { TextToolOptions } from './toolOptionsSource';
import styles from './ToolOptionsBar.module.css';

export interface TextOptionsProps {
  options: TextToolOptions;
  onChange: (patch: Partial<TextToolOptions>) => void;
  /** Characters of the text the chosen font has no glyph for. */
  missing: readonly string[];
}

const fontLabelKeys = new Map<string, UiTextKey & `tool.text.font.${string}`>([
  ['k4x6', 'tool.text.font.k4x6'],
  ['k5x7', 'tool.text.font.k5x7'],
  ['misaki', 'tool.text.font.misaki'],
]);

/** The font's own line height, 8 for a font that names none. */
export function fontLineHeight(fontId: string): number {
  return bitmapFonts.find((font) => font.id === fontId)?.lineHeight ?? 8;
}

export function TextInputGroup({ options, onChange, missing }: TextOptionsProps) {
  const text = useUiText();
  return (
    <OptionGroupBox option="text">
      <input
        className={styles.textInput}
        value={options.text}
        placeholder={text['tool.text.placeholder']}
        aria-label={text['tool.text']}
        onChange={(event) => onChange({ text: event.target.value })}
        onKeyDown={(event) => {
          if (event.key === 'Escape') event.currentTarget.blur();
        }}
      />
      {missing.length > 0 && <span className={styles.warning}>{text['tool.text.missing'](missing.join(' '))}</span>}
    </OptionGroupBox>
  );
}

export function TextFontGroup({ options, onChange }: TextOptionsProps) {
  const text = useUiText();
  return (
    <OptionGroupBox option="textFont">
      <ChoiceGroup
        ariaLabel={text['tool.text.fontAria']}
        chosen={options.font}
        onChoose={(font) => onChange({ font })}
        choices={listBitmapFonts().map((font) => {
          const key = fontLabelKeys.get(font.id);
          return { value: font.id as string, label: key ? text[key] : font.name, title: font.name };
        })}
      />
    </OptionGroupBox>
  );
}

export function TextScaleGroup({ options, onChange }: TextOptionsProps) {
  const text = useUiText();
  return (
    <OptionGroupBox option="textScale">
      <span title={text['tool.text.scaleTitle']}>
        <NumberStepper
          size="sm"
          value={options.scale}
          min={1}
          max={8}
          format={(scale) => `×${scale}`}
          decrementLabel={text['tool.text.scaleDown']}
          incrementLabel={text['tool.text.scaleUp']}
          onChange={(scale) => onChange({ scale })}
        />
      </span>
    </OptionGroupBox>
  );
}

export function TextSpacingGroup({ options, onChange }: TextOptionsProps) {
  const text = useUiText();
  return (
    <OptionGroupBox option="textSpacing" label={text['tool.text.spacing']}>
      <NumberStepper
        size="sm"
        value={options.letterSpacing}
        min={-4}
        max={16}
        decrementLabel={text['tool.text.spacingDown']}
        incrementLabel={text['tool.text.spacingUp']}
        onChange={(letterSpacing) => onChange({ letterSpacing })}
      />
    </OptionGroupBox>
  );
}

export function TextLeadingGroup({ options, onChange }: TextOptionsProps) {
  const text = useUiText();
  return (
    <OptionGroupBox option="textLeading" label={text['tool.text.lineHeight']}>
      <NumberStepper
        size="sm"
        value={options.lineHeight ?? fontLineHeight(options.font)}
        min={1}
        max={64}
        decrementLabel={text['tool.text.lineHeightDown']}
        incrementLabel={text['tool.text.lineHeightUp']}
        onChange={(lineHeight) => onChange({ lineHeight })}
      />
    </OptionGroupBox>
  );
}
