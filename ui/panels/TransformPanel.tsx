import { CircleHelp, Link, Ruler, Unlink } from 'lucide-react';
import { useState } from 'react';
import { Tooltip } from '../chrome/Tooltip';
import type { Quad } from '../core/document/deformer';
import { applyQuadEdits, type QuadEdits } from '../core/raster/quadEdits';
import { useUiText } from '../editor/uiLanguage';
import { Panel } from './Panel';
import { PropertyField, type PropertyCommitOptions } from './PropertyField';
import styles from './TransformPanel.module.css';
import { transformPanelGeometry } from './transformPanelGeometry';
import type { TransformPanelTarget } from './transformPanelTarget';

export interface TransformPanelProps {
  target: TransformPanelTarget;
  /** One undo checkpoint of the open transform, before a typed change or at the start of a scrub. */
  onArm: () => void;
  onCornersChange: (corners: Quad) => void;
  /** Moves floating pixels (lifting the selection first when nothing floats yet). */
  onFloatingNudge: (dx: number, dy: number) => void;
  /**
   * Scales or turns an armed target or floating pixels by starting a free transform on them; without
   * it their size and angle are shown but cannot be typed.
   */
  onBoundsTransform?: (patch: QuadEdits, lockRatio: boolean) => void;
}

type FieldName = keyof Required<QuadEdits>;

/**
 * Position, size and rotation of what is being transformed, typed or scrubbed: a free transform's
 * corners are edited directly; an armed target or floating pixels are moved, or handed over to a new
 * free transform for size and angle.
 */
export function TransformPanel({ target, onArm, onCornersChange, onFloatingNudge, onBoundsTransform }: TransformPanelProps) {
  const text = useUiText();
  const [lockRatio, setLockRatio] = useState(false);
  const geometry = transformPanelGeometry(target);
  const { skewed } = geometry;
  const transforming = target.kind === 'transform';
  const boxShapeLocked = !transforming && !onBoundsTransform;

  const commit = (field: FieldName) => (value: number, options?: PropertyCommitOptions) => {
    if (target.kind === 'transform') {
      if (!options?.continuous) onArm();
      onCornersChange(applyQuadEdits(target.corners, { [field]: value }, { pivot: target.pivot, lockRatio }));
    } else if (field === 'x') {
      onFloatingNudge(value - geometry.x, 0);
    } else if (field === 'y') {
      onFloatingNudge(0, value - geometry.y);
    } else {
      onBoundsTransform?.({ [field]: value }, lockRatio);
    }
  };
  const onScrubStart = transforming ? onArm : undefined;

  const positionHint = text['props.exprHint'];
  const sizeHint = skewed
    ? text['props.skewedHint']
    : target.kind === 'transform'
      ? text['props.sizeHint']
      : target.kind === 'armed'
        ? text['props.armedSizeHint']
        : text['props.floatSizeHint'];
  const angleHint = skewed ? text['props.skewedHint'] : transforming ? positionHint : text['props.angleStartHint'];

  return (
    <div data-commit-shield="" data-transform-panel="" className={styles.shield}>
      <Panel
        title={text['props.title']}
        icon={<Ruler size={15} />}
        actions={
          <Tooltip label={positionHint} side="left" fixed>
            <button type="button" className={styles.iconButton} aria-label={text['props.exprHelp']}>
              <CircleHelp size={14} />
            </button>
          </Tooltip>
        }
      >
        <div className={styles.grid}>
          <span className={styles.heading}>{text['props.groupPosition']}</span>
          <PropertyField
            label="X"
            ariaLabel={text['props.x']}
            title={positionHint}
            value={geometry.x}
            onCommit={commit('x')}
            onScrubStart={onScrubStart}
          />
          <PropertyField
            label="Y"
            ariaLabel={text['props.y']}
            title={positionHint}
            value={geometry.y}
            onCommit={commit('y')}
            onScrubStart={onScrubStart}
          />
          <span className={styles.heading}>{text['props.groupSize']}</span>
          <PropertyField
            label="W"
            ariaLabel={text['props.w']}
            title={sizeHint}
            value={geometry.w}
            readOnly={skewed || boxShapeLocked}
            approx={skewed}
            percentBase={geometry.percentBase?.w}
            onCommit={commit('w')}
            onScrubStart={onScrubStart}
          />
          <PropertyField
            label="H"
            ariaLabel={text['props.h']}
            title={sizeHint}
            value={geometry.h}
            readOnly={skewed || boxShapeLocked}
            approx={skewed}
            percentBase={geometry.percentBase?.h}
            onCommit={commit('h')}
            onScrubStart={onScrubStart}
          />
          <button
            type="button"
            className={styles.lock}
            aria-label={text['props.lockRatio']}
            title={text['props.lockRatio']}
            aria-pressed={lockRatio}
            disabled={skewed}
            onClick={() => setLockRatio((locked) => !locked)}
          >
            {lockRatio ? <Link size={13} /> : <Unlink size={13} />}
          </button>
          <span className={styles.heading}>{text['props.groupRotation']}</span>
          <PropertyField
            label="∠"
            ariaLabel={text['props.angle']}
            title={angleHint}
            unit="°"
            precision={1}
            value={geometry.angle}
            readOnly={skewed || boxShapeLocked}
            approx={skewed}
            onCommit={commit('angle')}
            onScrubStart={onScrubStart}
          />
        </div>
      </Panel>
    </div>
  );
}
