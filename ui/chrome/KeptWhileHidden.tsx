import { memo, type ReactNode } from 'react';

export interface KeptWhileHiddenProps {
  hidden: boolean;
  /** What to show; not looked at while hidden, so the caller may skip building it then. */
  children: ReactNode;
}

/**
 * Keeps what it last rendered while hidden, without rendering again: elements a hidden part of the
 * window holds stay as they were, and showing it again renders only what changed meanwhile.
 */
export const KeptWhileHidden = memo(
  function KeptWhileHidden({ children }: KeptWhileHiddenProps) {
    return children;
  },
  (_previous, next) => next.hidden,
);
