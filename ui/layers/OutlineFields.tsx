import { ArrowLeftRight, ArrowUpDown, Diamond, Square } from 'lucide-react';
import { useRef, type ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { ToolButton } from '../chrome/ToolButton';
import type { HexColor } from '../core/document/color';
import type { LayerOutline, OutlinePlace, OutlineShape } from '../core/document/layer';
import { defaultLayerOutline, maxOutlineWidth, outlinePlaces } from '../core/raster/layerOutline';
import { useUiText } from '../editor/uiLanguage';
import { ColorSwatch } from '../panels/ColorSwatch';
import { Slider } from '../panels/Slider';
import { outlineFieldChange, type OutlineChangeHandler } from './outlineChange';
import styles from './OutlineFields.module.css';

const shapeIcons: readonly [OutlineShape, ReactNode][] = [
  ['square', <Square key="square" size={13} strokeWidth={1.75} />],
  ['circle', <Diamond key="circle" size={13} strokeWidth={1.75} />],
  ['horizontal', <ArrowLeftRight key="horizontal" size={13} strokeWidth={1.75} />],
  ['vertical', <ArrowUpDown key="vertical" size={13} strokeWidth={1.75} />],
];

/** Switches a layer's outline on (from the default outline) or off. */
export function OutlineToggle({ outline, onChange }: { outline: LayerOutline | undefined; onChange: OutlineChangeHandler }) {
  const text = useUiText();
  return (
    <Button
      size="sm"
      variant={outline ? 'primary' : 'secondary'}
      aria-pressed={outline !== undefined}
      data-outline-toggle=""
      onClick={() => onChange(outline ? null : { ...defaultLayerOutline }, false)}
    >
      {outline ? text['outline.on'] : text['outline.off']}
    </Button>
  );
}

export interface OutlineFieldsProps {
  outline: LayerOutline | undefined;
  palette: readonly HexColor[];
  onChange: OutlineChangeHandler;
}

/**
 * The outline's colour, width, shape and place. While the effect is off
 * the fields show the default at reduced strength, and only the colours
 * stay usable: picking one switches the effect on. A width drag shows each
 * step live and is recorded once, when the slider is let go.
 */
export function OutlineFields({ outline, palette, onChange }: OutlineFieldsProps) {
  const text = useUiText();
  const shown = outline ?? defaultLayerOutline;
  const off = outline === undefined;
  const widthPending = useRef(false);
  const send = (change: Partial<LayerOutline>, live = false) => onChange(outlineFieldChange(outline, change), live);
  const releaseWidth = () => {
    if (!widthPending.current || !outline) return;
    widthPending.current = false;
    onChange({ ...outline }, false);
  };

  return (
    <div className={styles.fields} data-off={off} data-outline-fields="">
      <div className={styles.row}>
        <span className={styles.caption}>{text['outline.color']}</span>
        <div className={styles.swatches}>
          {palette.slice(1).map((color, index) => (
            <ColorSwatch
              key={index + 1}
              color={color}
              size={18}
              selected={!off && shown.color === index + 1}
              data-outline-color={index + 1}
              onClick={() => send({ color: index + 1 })}
            />
          ))}
        </div>
      </div>
      <label className={styles.row}>
        <span className={styles.caption}>{text['outline.width']}</span>
        <Slider
          className={styles.slider}
          min={1}
          max={maxOutlineWidth}
          step={1}
          value={shown.width}
          disabled={off}
          aria-label={text['outline.width']}
          onValueChange={(width) => {
            widthPending.current = true;
            send({ width }, true);
          }}
          onPointerUp={releaseWidth}
          onKeyUp={releaseWidth}
        />
        <span className={styles.value}>{shown.width}</span>
      </label>
      <div className={styles.row}>
        <span className={styles.caption}>{text['outline.shape']}</span>
        <div className={styles.choices}>
          {shapeIcons.map(([shape, icon]) => (
            <ToolButton
              key={shape}
              iconOnly
              label={text[`outline.shape.${shape}`]}
              active={!off && shown.shape === shape}
              disabled={off}
              onClick={() => send({ shape })}
            >
              {icon}
            </ToolButton>
          ))}
        </div>
      </div>
      <div className={styles.row}>
        <span className={styles.caption}>{text['outline.place']}</span>
        <div className={styles.choices}>
          {outlinePlaces.map((place: OutlinePlace) => (
            <Button
              key={place}
              size="xs"
              variant={!off && shown.place === place ? 'primary' : 'secondary'}
              aria-pressed={!off && shown.place === place}
              disabled={off}
              onClick={() => send({ place })}
            >
              {text[`outline.place.${place}`]}
            </Button>
          ))}
        </div>
      </div>
    </div>
  );
}
