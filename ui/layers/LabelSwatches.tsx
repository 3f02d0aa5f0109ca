import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import { labelColors, type LabelColorKey } from '../core/raster/labelColors';
import { useUiText } from '../editor/uiLanguage';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { ColorSwatch } from '../panels/ColorSwatch';
import styles from './LabelSwatches.module.css';

type LabelTextKey = `timeline.label${Capitalize<LabelColorKey>}`;

const labelTextKeys = new Map<LabelColorKey, LabelTextKey>([
  ['red', 'timeline.labelRed'],
  ['orange', 'timeline.labelOrange'],
  ['yellow', 'timeline.labelYellow'],
  ['green', 'timeline.labelGreen'],
  ['blue', 'timeline.labelBlue'],
  ['violet', 'timeline.labelViolet'],
  ['gray', 'timeline.labelGray'],
]);

/** The name of a label colour in the interface's language. */
export function labelColorName(text: UiTextTable, key: LabelColorKey): string {
  return text[labelTextKeys.get(key)!];
}

export interface LabelSwatchesProps {
  /** A caption before the swatches, for the row of the layer menu. */
  caption?: string;
  /** The layer's label colour text, or none. */
  label: string | undefined;
  onSetLabel: (color: string | null) => void;
}

/**
 * The seven label colours and "None": a click sets a colour, or clears the
 * label when it already is that colour.
 */
export function LabelSwatches({ caption, label, onSetLabel }: LabelSwatchesProps) {
  const text = useUiText();
  return (
    <div className={classNames(styles.swatches, caption !== undefined && styles.menuRow)} data-label-swatches="">
      {caption !== undefined && <span className={styles.caption}>{caption}</span>}
      {labelColors.map(({ key, color }) => {
        const name = labelColorName(text, key);
        const selected = label === color;
        return (
          <ColorSwatch
            key={key}
            color={color}
            size={16}
            selected={selected}
            aria-pressed={selected}
            aria-label={name}
            title={name}
            data-label-color={key}
            onClick={() => onSetLabel(selected ? null : color)}
          />
        );
      })}
      <Button
        size="xs"
        variant={label === undefined ? 'primary' : 'secondary'}
        aria-pressed={label === undefined}
        onClick={() => onSetLabel(null)}
      >
        {text['timeline.labelNone']}
      </Button>
    </div>
  );
}
