import styles from './PalettePopover.module.css';

/** A palette's colours side by side in one thin bar. */
export function ColorStrip({ colors }: { colors: readonly string[] }) {
  return (
    <span className={styles.strip} aria-hidden="true">
      {colors.map((color, index) => (
        <span key={index} style={{ background: color }} />
      ))}
    </span>
  );
}
